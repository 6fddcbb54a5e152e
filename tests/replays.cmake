# Short scripted runs of every run kind, replayed against the outcomes stored beside their scripts
# in tests/replays/ (trace hash, last frame, saved files), on a fixed course of their own. After an
# intended change of the game's behaviour the stored outcomes are made anew with
#   cmake --build build --target update-replays
require_targets(hoshifuru-headless game-folder)
set(replays ${CMAKE_CURRENT_SOURCE_DIR}/replays/replays.sh)
add_test(NAME replays_match_stored_outcomes
  COMMAND ${replays} $<TARGET_FILE:hoshifuru-headless> ${CMAKE_BINARY_DIR}/game)
set_tests_properties(replays_match_stored_outcomes PROPERTIES LABELS e2e TIMEOUT 600
  ENVIRONMENT "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=dummy")
add_custom_target(update-replays
  COMMAND ${replays} $<TARGET_FILE:hoshifuru-headless> ${CMAKE_BINARY_DIR}/game --update
  DEPENDS hoshifuru-headless game-folder
  COMMENT "Storing the outcomes of the current build as the expected replays"
  VERBATIM)

# Long bot sessions that save many times: each recording replays to its session's own trace. The
# Windows and browser checks replay the same recordings and compare with what this keeps.
add_test(NAME replays_bot_sessions_replay_to_their_own_trace
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/replays/bot-sessions.sh record $<TARGET_FILE:hoshifuru-headless>
    ${CMAKE_BINARY_DIR}/game ${CMAKE_CURRENT_BINARY_DIR}/bot-sessions)
set_tests_properties(replays_bot_sessions_replay_to_their_own_trace PROPERTIES LABELS e2e TIMEOUT 600
  ENVIRONMENT "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=dummy")
