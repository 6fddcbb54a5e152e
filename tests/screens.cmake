# Whole flows through the screens on the headless runner and the shipped data set, from the title.
require_targets(hoshifuru-headless game-folder)
# Finds input that clears a challenge on the current data set, for the flow that needs a clear.
add_executable(screens-route ${CMAKE_CURRENT_SOURCE_DIR}/e2e/screens_route.cpp)
hoshi_uses(screens-route hoshiapp)

foreach(flow one-player-run key-rebind escape challenge-clear)
  add_test(NAME screens_flow_${flow}
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/e2e/screens_flow_test.sh
      $<TARGET_FILE:hoshifuru-headless> ${CMAKE_BINARY_DIR}/game ${flow} $<TARGET_FILE:screens-route>)
  set_tests_properties(screens_flow_${flow} PROPERTIES LABELS "e2e" TIMEOUT 300
    ENVIRONMENT "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=dummy")
endforeach()
# The route search forks the game thousands of times: too slow under the sanitizers.
set_tests_properties(screens_flow_challenge-clear PROPERTIES LABELS "e2e;slow")
