# Whole runs of the play field on the headless runner: one player to a game over on the shipped
# data set, and a challenge to its goal on the fixture chunks. Screenshots land in the build tree.
require_targets(hoshifuru-headless game-folder)
foreach(run game-over challenge)
  add_test(NAME maingame_e2e_${run}
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/maingame_e2e.sh $<TARGET_FILE:hoshifuru-headless>
      ${CMAKE_BINARY_DIR}/game ${CMAKE_CURRENT_SOURCE_DIR}/data/stages
      ${CMAKE_CURRENT_BINARY_DIR}/maingame-shots ${run})
  set_tests_properties(maingame_e2e_${run} PROPERTIES LABELS "e2e" TIMEOUT 300
    ENVIRONMENT "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=dummy")
endforeach()
# Some 2,400 drawn frames: too long for the sanitizer build.
set_tests_properties(maingame_e2e_challenge PROPERTIES LABELS "e2e;slow")
