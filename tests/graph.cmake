# The folders only include downward: for each library, a file that includes a header of the folder
# just above it must fail to compile for want of that header, with exactly the include folders the
# library's own files get. The files are built by the test, never by the normal build.
set(upward_includes
  hoshimanifest:kit/files/ArchiveName.h
  hoshikitfiles:kit/Kit.h
  hoshikit:input/InputState.h
  hoshiinput:frame/SceneClass.h
  hoshisave:game/Map.h
  hoshiframe:game/GameMode.h
  hoshigame:scenes/S_TitleClass.h
  hoshiscenes:app/GameApp.h)
foreach(case ${upward_includes})
  string(REPLACE ":" ";" case ${case})
  list(GET case 0 library)
  list(GET case 1 header)
  require_targets(${library})
  set(source ${CMAKE_CURRENT_BINARY_DIR}/graph/${library}_includes_upward.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT "#include \"${header}\"\n")
  add_library(graph-${library} OBJECT EXCLUDE_FROM_ALL ${source})
  get_target_property(library_links ${library} LINK_LIBRARIES)
  if(NOT library_links)
    set(library_links "")
  endif()
  target_link_libraries(graph-${library} PRIVATE ${library} ${library_links})
  add_test(NAME graph_${library}_cannot_include_upward
    COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target graph-${library})
  set_tests_properties(graph_${library}_cannot_include_upward PROPERTIES LABELS build TIMEOUT 300
    RESOURCE_LOCK build-tree PASS_REGULAR_EXPRESSION "${header}: No such file or directory")
endforeach()
