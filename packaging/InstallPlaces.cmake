# Where an installation puts the game, the tools and the data is the edition's (cmake/editions/):
# the programs find the data relative to their own folder, so the game and the tools must lie at
# the same depth.
file(RELATIVE_PATH HOSHI_DATA_FROM_PROGRAM /prefix/${HOSHI_GAMES_DIR} /prefix/${HOSHI_DATA_DIR})
file(RELATIVE_PATH data_from_tools /prefix/${HOSHI_TOOLS_DIR} /prefix/${HOSHI_DATA_DIR})
if(NOT data_from_tools STREQUAL HOSHI_DATA_FROM_PROGRAM)
  message(FATAL_ERROR "games/ and ${HOSHI_TOOLS_DIR}/ must lie at the same depth under the prefix")
endif()
# The release and these places for the programs: every program links hoshiprograminfo.
configure_file(${CMAKE_SOURCE_DIR}/packaging/ProgramInfo.h.in ${CMAKE_BINARY_DIR}/generated/programinfo/ProgramInfo.h @ONLY)
add_library(hoshiprograminfo INTERFACE)
target_include_directories(hoshiprograminfo INTERFACE ${CMAKE_BINARY_DIR}/generated/programinfo)
