# Where an installation puts things, as games are laid out on Linux: the game under games/, the
# tools under bin/, the data under share/games/hoshifuru/. The programs find the data relative
# to their own folder, so a prefix can be moved as a whole.
# On Windows the game is one folder, as a player unpacks it: programs and data side by side.
include(GNUInstallDirs)
if(WIN32)
  set(HOSHI_GAMES_DIR .)
  set(HOSHI_TOOLS_DIR .)
  set(HOSHI_DATA_DIR .)
else()
  set(HOSHI_GAMES_DIR games)
  set(HOSHI_TOOLS_DIR ${CMAKE_INSTALL_BINDIR})
  set(HOSHI_DATA_DIR ${CMAKE_INSTALL_DATAROOTDIR}/games/hoshifuru)
endif()
file(RELATIVE_PATH HOSHI_DATA_FROM_PROGRAM /prefix/${HOSHI_GAMES_DIR} /prefix/${HOSHI_DATA_DIR})
file(RELATIVE_PATH data_from_tools /prefix/${HOSHI_TOOLS_DIR} /prefix/${HOSHI_DATA_DIR})
if(NOT data_from_tools STREQUAL HOSHI_DATA_FROM_PROGRAM)
  message(FATAL_ERROR "games/ and ${HOSHI_TOOLS_DIR}/ must lie at the same depth under the prefix")
endif()
# The release and these places for the programs: every program links hoshiprograminfo.
configure_file(${CMAKE_SOURCE_DIR}/packaging/ProgramInfo.h.in ${CMAKE_BINARY_DIR}/generated/programinfo/ProgramInfo.h @ONLY)
add_library(hoshiprograminfo INTERFACE)
target_include_directories(hoshiprograminfo INTERFACE ${CMAKE_BINARY_DIR}/generated/programinfo)
