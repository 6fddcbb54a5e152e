# Whole-game checks on the real data set: the soak bot, deterministic replay and the real window.
require_targets(hoshifuru-headless game-folder)
set(GAME_DATA ${CMAKE_BINARY_DIR}/game)
set(E2E ${CMAKE_CURRENT_SOURCE_DIR}/e2e)

# A short soak: every screen and mode, broken files between runs. Rasterising is skipped under
# the sanitizers, where it would only repeat the blitter's own tests slowly.
if(HOSHI_SANITIZE)
  set(SOAK_DRAW --no-draw)
endif()
add_test(NAME soak_short COMMAND $<TARGET_FILE:hoshifuru-headless> --data ${GAME_DATA}
  --bot 11 --bot-damage --frames 20000 ${SOAK_DRAW})
set_tests_properties(soak_short PROPERTIES LABELS e2e TIMEOUT 900)

add_test(NAME headless_outputs_fail_safely COMMAND ${E2E}/headless_outputs_test.sh
  $<TARGET_FILE:hoshifuru-headless> ${GAME_DATA})
set_tests_properties(headless_outputs_fail_safely PROPERTIES LABELS e2e TIMEOUT 300 RUN_SERIAL TRUE)

add_test(NAME replay_is_deterministic COMMAND ${E2E}/replay_test.sh
  $<TARGET_FILE:hoshifuru-headless> ${GAME_DATA} 6000)
set_tests_properties(replay_is_deterministic PROPERTIES LABELS "e2e;slow" TIMEOUT 600)

pkg_check_modules(SOUND_CHECK_VORBIS REQUIRED IMPORTED_TARGET vorbisfile)
add_executable(sound_check ${E2E}/sound_check.cpp)
target_link_libraries(sound_check PRIVATE PkgConfig::SOUND_CHECK_VORBIS)
add_test(NAME sound_of_a_run COMMAND ${E2E}/sound_test.sh $<TARGET_FILE:hoshifuru-headless>
  $<TARGET_FILE:sound_check> ${GAME_DATA} ${HOSHI_LOOSE_DATA})
set_tests_properties(sound_of_a_run PROPERTIES LABELS "e2e;slow" TIMEOUT 600)
add_test(NAME sound_headroom_of_a_run COMMAND ${E2E}/headroom_test.sh $<TARGET_FILE:hoshifuru-headless>
  $<TARGET_FILE:sound_check> ${GAME_DATA} ${CMAKE_CURRENT_SOURCE_DIR}/data/headroom/LampChunk.txt)
set_tests_properties(sound_headroom_of_a_run PROPERTIES LABELS "e2e;slow" TIMEOUT 600)

add_test(NAME real_window COMMAND ${E2E}/window_test.sh
  $<TARGET_FILE:hoshifuru> $<TARGET_FILE:hoshifuru-headless> ${GAME_DATA})
set_tests_properties(real_window PROPERTIES LABELS "e2e;slow" TIMEOUT 300 RUN_SERIAL TRUE)
add_test(NAME full_screen COMMAND ${E2E}/full_screen_test.sh
  $<TARGET_FILE:hoshifuru> $<TARGET_FILE:hoshifuru-headless> ${GAME_DATA})
set_tests_properties(full_screen PROPERTIES LABELS e2e TIMEOUT 120 RUN_SERIAL TRUE)
add_test(NAME options_in_a_window COMMAND ${E2E}/options_window_test.sh
  $<TARGET_FILE:hoshifuru> $<TARGET_FILE:hoshifuru-headless> ${GAME_DATA})
set_tests_properties(options_in_a_window PROPERTIES LABELS "e2e;slow" TIMEOUT 300 RUN_SERIAL TRUE)
add_test(NAME fitted_window_writes_nothing COMMAND ${E2E}/fitted_window_test.sh $<TARGET_FILE:hoshifuru> ${GAME_DATA})
set_tests_properties(fitted_window_writes_nothing PROPERTIES LABELS e2e TIMEOUT 120 RUN_SERIAL TRUE)
add_test(NAME window_without_shared_memory COMMAND ${E2E}/window_without_shared_memory.sh
  $<TARGET_FILE:hoshifuru> ${GAME_DATA})
set_tests_properties(window_without_shared_memory PROPERTIES LABELS e2e TIMEOUT 120)

add_test(NAME runs_without_font_library COMMAND ${E2E}/font_missing_test.sh
  $<TARGET_FILE:hoshifuru-headless> ${GAME_DATA})
set_tests_properties(runs_without_font_library PROPERTIES LABELS e2e TIMEOUT 300)
