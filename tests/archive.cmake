# Run as a script (cmake -P) by the title screenshot test below: the same frame of the title, once
# with the data set as loose folders and once packed by datapack, must be the same picture.
if(CMAKE_SCRIPT_MODE_FILE)
  file(REMOVE_RECURSE ${WORK})
  file(MAKE_DIRECTORY ${WORK}/loose/data ${WORK}/packed/data)
  foreach(folder Image BGM SE Stage)
    if(IS_DIRECTORY ${GAME}/${folder})
      file(CREATE_LINK ${GAME}/${folder} ${WORK}/loose/${folder} SYMBOLIC)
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
target_link_libraries(hoshi-tests PRIVATE datapack-writer)

# Fuzz targets for the archive opener and the decompressor, built with clang's libFuzzer apart from
# the main build. The sanitizer build skips them: the targets carry their own sanitizers.
find_program(HOSHI_CLANGXX NAMES clang++ clang++-14)
if(HOSHI_CLANGXX AND NOT HOSHI_SANITIZE)
  set(fuzz_sources
    ${CMAKE_SOURCE_DIR}/kit/files/Archive.cpp ${CMAKE_SOURCE_DIR}/kit/files/ArchiveFormat.cpp
    ${CMAKE_SOURCE_DIR}/kit/files/ArchiveKey.cpp ${CMAKE_SOURCE_DIR}/kit/files/ArchiveName.cpp
    ${CMAKE_SOURCE_DIR}/kit/files/ArchiveStreams.cpp ${CMAKE_SOURCE_DIR}/kit/files/CodePage.cpp
    ${CMAKE_SOURCE_DIR}/kit/files/Decompressor.cpp ${CMAKE_SOURCE_DIR}/tools/datapack/Compressor.cpp)
  file(GLOB fuzz_headers CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/kit/files/*.h
    ${CMAKE_SOURCE_DIR}/tools/datapack/Compressor.h)
  foreach(target archive_open decompress)
    set(binary ${CMAKE_BINARY_DIR}/fuzz/${target}_fuzz)
    add_custom_command(OUTPUT ${binary}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/fuzz
      COMMAND ${HOSHI_CLANGXX} -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined
        -fno-sanitize-recover=undefined -I${CMAKE_SOURCE_DIR}
        ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/${target}_fuzz.cpp ${fuzz_sources} -o ${binary}
      DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/${target}_fuzz.cpp ${fuzz_sources} ${fuzz_headers}
      COMMENT "Building fuzz target ${target}"
      VERBATIM)
    add_custom_target(fuzz-${target} ALL DEPENDS ${binary})
    add_test(NAME archive-fuzz-${target}
      COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/run.sh ${binary} ${target} 4)
    set_tests_properties(archive-fuzz-${target} PROPERTIES LABELS fuzz TIMEOUT 120)
  endforeach()
endif()

if(TARGET hoshifuru-headless AND TARGET game-folder)
  add_test(NAME archive_title_shot
    COMMAND ${CMAKE_COMMAND} -DHEADLESS=$<TARGET_FILE:hoshifuru-headless> -DDATAPACK=$<TARGET_FILE:datapack>
      -DGAME=${CMAKE_BINARY_DIR}/game -DWORK=${CMAKE_CURRENT_BINARY_DIR}/archive-title-shot
      -DKEY=${HOSHI_ARCHIVE_KEY} -P ${CMAKE_CURRENT_LIST_FILE})
  set_tests_properties(archive_title_shot PROPERTIES LABELS e2e TIMEOUT 300
    ENVIRONMENT "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=dummy")
endif()
