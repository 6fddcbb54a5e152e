# The shipped data set: the unit tests that read it need the game folder made first, and know
# where it is (packed or loose), where its loose copy is and where make-data lives; the chunk
# checker runs on the made chunks, through the kit as the game reads them.
require_targets(game-folder make-data)
add_dependencies(hoshi-tests game-folder make-data)
target_compile_definitions(hoshi-tests PRIVATE
  HOSHI_GAME_FOLDER="${CMAKE_BINARY_DIR}/game"
  HOSHI_LOOSE_DATA="${HOSHI_LOOSE_DATA}"
  HOSHI_ASSETS="${CMAKE_SOURCE_DIR}/assets"
  HOSHI_MAKE_DATA="$<TARGET_FILE:make-data>")

require_targets(chunk-check game-folder)
# Every claim about every chunk; a search per chunk and character, so it stays out of the
# sanitizer build.
add_test(NAME data_chunk_claims COMMAND chunk-check --data ${CMAKE_BINARY_DIR}/game)
set_tests_properties(data_chunk_claims PROPERTIES LABELS "slow" TIMEOUT 900)
# The checker itself must notice broken chunks: one nobody can cross, and a chunk that claims
# to need a slash while a heroine walks through it.
foreach(chunk 0 8)
  add_test(NAME data_chunk_check_rejects_${chunk}
    COMMAND chunk-check --data ${CMAKE_CURRENT_SOURCE_DIR}/data/broken-chunks --chunk ${chunk})
  set_tests_properties(data_chunk_check_rejects_${chunk} PROPERTIES LABELS "slow" TIMEOUT 600
    PASS_REGULAR_EXPRESSION "Stage0${chunk} FAILED")
endforeach()

# The challenge texts are held to the claims the chunk checker proves.
require_targets(hoshichunkcheck)
target_link_libraries(hoshi-tests PRIVATE hoshichunkcheck)
target_compile_definitions(hoshi-tests PRIVATE HOSHI_CHUNK_CLAIMS=1)
# --chunk names a chunk the folder has; anything else is a usage error, never a check of chunk 0
# or a pass over nothing.
foreach(bad 9999 abc 1x -1 7)
  add_test(NAME data_chunk_check_refuses_${bad}
    COMMAND sh -c "\"$0\" --data \"$1\" --chunk \"$2\"; test $? -eq 2" $<TARGET_FILE:chunk-check>
      ${CMAKE_CURRENT_SOURCE_DIR}/data/broken-chunks ${bad})
  set_tests_properties(data_chunk_check_refuses_${bad} PROPERTIES LABELS e2e TIMEOUT 60)
endforeach()
