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
