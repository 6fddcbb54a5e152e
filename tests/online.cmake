# Runner processes playing one run on the loopback, through the relay's bad links, against the
# oracle of one process playing every player's script (tests/online/online.py). The long form:
# docs/testing.md.
require_targets(hoshifuru-headless hoshi-netrelay game-folder)
add_test(NAME online_sessions_play_as_one_machine
  COMMAND python3 ${CMAKE_CURRENT_SOURCE_DIR}/online/online.py $<TARGET_FILE:hoshifuru-headless>
    $<TARGET_FILE:hoshi-netrelay> ${CMAKE_BINARY_DIR}/game)
set_tests_properties(online_sessions_play_as_one_machine PROPERTIES LABELS e2e TIMEOUT 600
  ENVIRONMENT "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=dummy")
