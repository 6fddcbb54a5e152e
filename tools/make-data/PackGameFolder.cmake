# Run as a script (cmake -P): packs the loose data folders of LOOSE into archives with KEY and
# moves them into the game folder GAME, whose loose copies of those folders are removed (an
# archive and a loose folder of the same name would leave the reader to pick one). The game's
# own data/ folder is kept.
foreach(folder Image Image-en BGM SE Stage)
  execute_process(COMMAND ${DATAPACK} pack ${LOOSE}/${folder} --key ${KEY} RESULT_VARIABLE failed OUTPUT_QUIET)
  if(failed)
    message(FATAL_ERROR "cannot pack ${LOOSE}/${folder}")
  endif()
endforeach()
file(MAKE_DIRECTORY ${GAME}/data)
foreach(folder Image Image-en BGM SE Stage)
  file(RENAME ${LOOSE}/${folder}.DXA ${GAME}/${folder}.DXA)
  file(REMOVE_RECURSE ${GAME}/${folder})
endforeach()
