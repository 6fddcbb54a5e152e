# Run as a script (cmake -P) by the tests below.
# MODE roundtrip: datapack packs a folder in every version and extracts the same bytes back.
if(CMAKE_SCRIPT_MODE_FILE AND MODE STREQUAL "roundtrip")
  file(REMOVE_RECURSE ${WORK})
  file(COPY ${SOURCE}/ DESTINATION ${WORK}/Folder)
  file(WRITE "${WORK}/Folder/日本語/表.txt" "1 2 3\n")
  file(GLOB_RECURSE originals RELATIVE ${WORK}/Folder ${WORK}/Folder/*)
  # Each file's hash, taken here rather than by a process a file: the folder holds hundreds.
  function(hash_files folder result)
    set(hashes "")
    foreach(name ${originals})
      file(SHA256 "${folder}/${name}" hash)
      string(APPEND hashes "${hash} ${name}\n")
    endforeach()
    set(${result} "${hashes}" PARENT_SCOPE)
  endfunction()
  hash_files(${WORK}/Folder original_hashes)
  foreach(version 1 2 3 4 5 6)
    set(out ${WORK}/out${version})
    execute_process(COMMAND ${DATAPACK} pack ${WORK}/Folder --version ${version} --key ${KEY} OUTPUT_QUIET
      RESULT_VARIABLE failed)
    if(NOT failed)
      execute_process(COMMAND ${DATAPACK} extract ${WORK}/Folder.DXA ${out} --key ${KEY} RESULT_VARIABLE failed)
    endif()
    if(NOT failed)
      execute_process(COMMAND ${DATAPACK} verify ${WORK}/Folder.DXA ${WORK}/Folder --key ${KEY} OUTPUT_QUIET
        RESULT_VARIABLE failed)
    endif()
    if(failed)
      message(FATAL_ERROR "version ${version}: pack, extract or verify failed")
    endif()
    file(GLOB_RECURSE extracted RELATIVE ${out} ${out}/*)
    if(NOT extracted STREQUAL originals)
      message(FATAL_ERROR "version ${version}: extracted ${extracted}, packed ${originals}")
    endif()
    hash_files(${out} extracted_hashes)
    if(NOT extracted_hashes STREQUAL original_hashes)
      message(FATAL_ERROR "version ${version}: extracted files differ from the packed ones in ${WORK}")
    endif()
  endforeach()
  execute_process(COMMAND ${DATAPACK} list ${WORK}/Folder.DXA --key not-the-key RESULT_VARIABLE failed
    OUTPUT_QUIET ERROR_QUIET)
  if(NOT failed EQUAL 1)
    message(FATAL_ERROR "an archive read with the wrong key was not refused")
  endif()
  file(REMOVE_RECURSE ${WORK})
  return()
endif()

# MODE shot: the same frame of the title, once with the data set as loose folders and once packed by
# datapack, must be the same picture.
if(CMAKE_SCRIPT_MODE_FILE)
  file(REMOVE_RECURSE ${WORK})
  file(MAKE_DIRECTORY ${WORK}/loose/data ${WORK}/packed/data)
  foreach(folder Image BGM SE Stage)
    if(IS_DIRECTORY ${GAME}/${folder})
      file(CREATE_LINK ${GAME}/${folder} ${WORK}/loose/${folder} SYMBOLIC)
    elseif(NOT EXISTS ${GAME}/${folder}.DXA)
      message(FATAL_ERROR "no ${folder} in the game folder ${GAME}")
    else()
      execute_process(COMMAND ${DATAPACK} extract ${GAME}/${folder}.DXA ${WORK}/loose/${folder} --key ${KEY}
        RESULT_VARIABLE failed)
      if(failed)
        message(FATAL_ERROR "cannot extract ${GAME}/${folder}.DXA")
      endif()
    endif()
    file(COPY ${WORK}/loose/${folder}/ DESTINATION ${WORK}/packed/${folder})
    execute_process(COMMAND ${DATAPACK} pack ${WORK}/packed/${folder} --key ${KEY} RESULT_VARIABLE failed
      OUTPUT_QUIET)
    file(REMOVE_RECURSE ${WORK}/packed/${folder})
    if(failed)
      message(FATAL_ERROR "cannot pack ${folder}")
    endif()
  endforeach()
  foreach(layout loose packed)
    execute_process(COMMAND ${HEADLESS} --data ${WORK}/${layout} --frames 40 --seed 1 --shot 30:${WORK}/${layout}.png
      RESULT_VARIABLE failed)
    if(failed OR NOT EXISTS ${WORK}/${layout}.png)
      message(FATAL_ERROR "the headless runner failed on the ${layout} data set")
    endif()
  endforeach()
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/loose.png ${WORK}/packed.png
    RESULT_VARIABLE differs)
  if(differs)
    message(FATAL_ERROR "the title differs between loose files and archives: ${WORK}")
  endif()
  file(REMOVE_RECURSE ${WORK})
  return()
endif()

# Data archive tests: the unit tests make archives with datapack's writer.
require_targets(datapack datapack-writer)
target_link_libraries(hoshi-tests PRIVATE datapack-writer)

add_test(NAME archive_datapack_roundtrip
  COMMAND ${CMAKE_COMMAND} -DMODE=roundtrip -DDATAPACK=$<TARGET_FILE:datapack>
    -DSOURCE=${CMAKE_CURRENT_SOURCE_DIR}/fuzz -DWORK=${CMAKE_CURRENT_BINARY_DIR}/archive-roundtrip
    -DKEY=${HOSHI_ARCHIVE_KEY} -P ${CMAKE_CURRENT_LIST_FILE})

require_targets(hoshifuru-headless game-folder)
add_test(NAME archive_title_shot
  COMMAND ${CMAKE_COMMAND} -DMODE=shot -DHEADLESS=$<TARGET_FILE:hoshifuru-headless> -DDATAPACK=$<TARGET_FILE:datapack>
    -DGAME=${CMAKE_BINARY_DIR}/game -DWORK=${CMAKE_CURRENT_BINARY_DIR}/archive-title-shot
    -DKEY=${HOSHI_ARCHIVE_KEY} -P ${CMAKE_CURRENT_LIST_FILE})
set_tests_properties(archive_title_shot PROPERTIES LABELS e2e TIMEOUT 300
  ENVIRONMENT "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=dummy")

add_test(NAME archive_datapack_hostile
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/e2e/datapack_hostile_test.sh $<TARGET_FILE:datapack>)
set_tests_properties(archive_datapack_hostile PROPERTIES LABELS e2e TIMEOUT 120)
