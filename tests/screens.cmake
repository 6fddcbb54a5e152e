# Whole flows through the screens on the headless runner and the shipped data set, from the title.
if(TARGET hoshifuru-headless AND TARGET game-folder)
  foreach(flow one-player-run key-rebind escape challenge-clear)
    add_test(NAME screens_flow_${flow}
      COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/e2e/screens_flow_test.sh
        $<TARGET_FILE:hoshifuru-headless> ${CMAKE_BINARY_DIR}/game ${flow})
    set_tests_properties(screens_flow_${flow} PROPERTIES LABELS "e2e" TIMEOUT 300
      ENVIRONMENT "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=dummy")
  endforeach()
endif()
