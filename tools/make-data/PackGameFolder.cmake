# Run as a script (cmake -P): packs the loose data folders of LOOSE into archives with KEY and
# moves them into the game folder GAME, whose loose copies of those folders are removed (an
# archive and a loose folder of the same name would leave the reader to pick one). The data
# folders are the ones make-data made, as the data manifest names them: every folder of LOOSE but
# the game's own data/, which is kept, and a staging folder left by a make-data that was killed.
file(GLOB entries RELATIVE ${LOOSE} ${LOOSE}/*)
set(folders "")
foreach(entry ${entries})
  if(IS_DIRECTORY ${LOOSE}/${entry} AND NOT entry STREQUAL "data" AND NOT entry MATCHES "^\\.")
    list(APPEND folders ${entry})
  endif()
endforeach()
if(NOT folders)
  message(FATAL_ERROR "no data folders in ${LOOSE}")
endif()
foreach(folder ${folders})
  execute_process(COMMAND ${DATAPACK} pack ${LOOSE}/${folder} --key ${KEY} RESULT_VARIABLE failed OUTPUT_QUIET)
  if(failed)
    message(FATAL_ERROR "cannot pack ${LOOSE}/${folder}")
  endif()
endforeach()
file(MAKE_DIRECTORY ${GAME}/data)
foreach(folder ${folders})
  file(RENAME ${LOOSE}/${folder}.DXA ${GAME}/${folder}.DXA)
  file(REMOVE_RECURSE ${GAME}/${folder})
endforeach()
