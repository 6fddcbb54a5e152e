# Long checks, run by hand (tests/long/*.sh), never by ctest: they take minutes.
add_executable(killed-saves EXCLUDE_FROM_ALL ${CMAKE_CURRENT_SOURCE_DIR}/long/killed_saves.cpp)
hoshi_uses(killed-saves hoshigame)
