# Five games saving into one folder at once, with a slowed disk, whatever holds the lock file's name,
# and a save stalled past the lock's wait (half a minute).
add_executable(concurrent-saves ${CMAKE_CURRENT_SOURCE_DIR}/e2e/concurrent_saves.cpp)
hoshi_uses(concurrent-saves hoshiapp)
add_test(NAME saves_concurrent_games_lose_nothing COMMAND concurrent-saves)
set_tests_properties(saves_concurrent_games_lose_nothing PROPERTIES LABELS e2e TIMEOUT 180)
