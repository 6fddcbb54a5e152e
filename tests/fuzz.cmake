# Fuzz targets, one for each parser: built with clang's libFuzzer apart from the main build, each
# from its own harness and the sources of the code it reaches. The sanitizer build skips them: the
# targets carry their own sanitizers. ctest runs each briefly from its corpus and its regressions;
# tests/fuzz/run-all.sh runs them all for longer and keeps what they found.
# A second build of the same sources (./test.sh's Clang build) turns them off: whichever compiler
# builds the rest, they come from the same clang command, and they bypass the compiler cache.
option(HOSHI_FUZZ "Build the fuzz targets when clang is there" ON)
find_program(HOSHI_CLANGXX NAMES clang++ clang++-14)
if(NOT HOSHI_FUZZ OR NOT HOSHI_CLANGXX OR HOSHI_SANITIZE)
  return()
endif()

function(hoshi_fuzz_target target)
  list(TRANSFORM ARGN PREPEND ${CMAKE_SOURCE_DIR}/)
  set(binary ${CMAKE_BINARY_DIR}/fuzz/${target}_fuzz)
  set(harness ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/${target}_fuzz.cpp)
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/kit/*/*.h ${CMAKE_SOURCE_DIR}/save/*.h
    ${CMAKE_SOURCE_DIR}/tools/*/*.h ${CMAKE_SOURCE_DIR}/input/*.h ${CMAKE_SOURCE_DIR}/session/*.h
    ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/*.h)
  add_custom_command(OUTPUT ${binary}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/fuzz
    COMMAND ${HOSHI_CLANGXX} -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined
      -fno-sanitize-recover=undefined -I${CMAKE_SOURCE_DIR} ${harness} ${ARGN} -o ${binary}
    DEPENDS ${harness} ${ARGN} ${headers}
    COMMENT "Building fuzz target ${target}"
    VERBATIM)
  add_custom_target(fuzz-${target} ALL DEPENDS ${binary})
  add_test(NAME fuzz-${target} COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/run.sh ${binary} ${target} 4)
  set_tests_properties(fuzz-${target} PROPERTIES LABELS fuzz TIMEOUT 120)
endfunction()

# The fuzzers run on Linux: the platform seam's Linux files for what the parsers reach of it.
set(code_page_sources kit/files/CodePage.cpp kit/platform/CodePagesIconv.cpp)
set(archive_sources kit/platform/FilesPosix.cpp kit/files/Archive.cpp kit/files/ArchiveFormat.cpp kit/files/ArchiveKey.cpp
  kit/files/ArchiveName.cpp kit/files/ArchiveStreams.cpp ${code_page_sources}
  kit/files/Decompressor.cpp kit/files/LooseFile.cpp)
# The file layer as the game's text files reach it: archive lookup, loose files, the scanner.
set(file_layer_sources ${archive_sources} kit/files/ArchiveLookup.cpp kit/files/FileLayer.cpp
  kit/files/SaveFolder.cpp kit/files/LanguageOverlay.cpp kit/KitFile.cpp kit/base/LoadLog.cpp)

hoshi_fuzz_target(archive_open ${archive_sources})
hoshi_fuzz_target(decompress kit/files/ArchiveFormat.cpp kit/files/ArchiveKey.cpp
  ${code_page_sources} kit/files/Decompressor.cpp tools/datapack/Compressor.cpp)
hoshi_fuzz_target(archive_name kit/files/ArchiveFormat.cpp kit/files/ArchiveName.cpp ${code_page_sources})
hoshi_fuzz_target(chunk_file ${file_layer_sources})
hoshi_fuzz_target(data_path ${file_layer_sources})
hoshi_fuzz_target(save_tables ${file_layer_sources} save/ScoreFiles.cpp save/AtomicFile.cpp save/SaveNotices.cpp
  kit/platform/FileLockPosix.cpp kit/platform/ProcessesPosix.cpp kit/platform/SharedStorageNone.cpp)
hoshi_fuzz_target(input_script input/InputScript.cpp kit/input/ScanCodes.cpp kit/platform/FilesPosix.cpp)
hoshi_fuzz_target(wav_decode ${archive_sources} kit/audio/WavDecoder.cpp kit/audio/PcmClip.cpp
  kit/audio/Resampler.cpp)
# The session's packets, parsed and played into a running host and client; its report files.
set(session_sources session/DesyncReport.cpp session/Packet.cpp session/PlayerInputs.cpp session/Rollback.cpp
  session/Session.cpp session/SessionEvents.cpp session/StateChecks.cpp session/TimeSync.cpp)
hoshi_fuzz_target(session_packet ${session_sources})
hoshi_fuzz_target(desync_report session/DesyncReport.cpp)
