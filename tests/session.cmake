# Online play's session, proven in one process: a simulated network on simulated time, a toy game
# standing in for the run, and a rig of machines playing one session through them (tests/session/),
# shared by the unit tests and the session benchmark.
add_library(hoshisessiondoubles STATIC ${CMAKE_CURRENT_SOURCE_DIR}/session/SimulatedNetwork.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/session/ToyGame.cpp ${CMAKE_CURRENT_SOURCE_DIR}/session/SessionRig.cpp)
hoshi_export_folder(hoshisessiondoubles tests/session)
target_link_libraries(hoshisessiondoubles PUBLIC hoshisession hoshiinput hoshiplatform)
target_link_libraries(hoshi-tests PRIVATE hoshisessiondoubles)
