# The headless runner's --synctest: every frame of a run stepped, put back and stepped again, over
# the stored replays, a run of four players and a bot session (tests/synctest/synctest.sh).
require_targets(hoshifuru-headless game-folder)
add_test(NAME synctest_every_frame_steps_again_alike
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/synctest/synctest.sh $<TARGET_FILE:hoshifuru-headless> ${CMAKE_BINARY_DIR}/game)
set_tests_properties(synctest_every_frame_steps_again_alike PROPERTIES LABELS e2e TIMEOUT 900
  ENVIRONMENT "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=dummy")
