# The folders only include downward: for each library, a file that includes a header of the folder
# just above it must fail to compile for want of that header, with exactly the include folders the
# library's own files get; and the kit's insides stay the kit's own. The files are built by the
# test, never by the normal build.
set(upward_includes
  hoshiplatform:kit/files/CodePage.h
  hoshimanifest:kit/files/ArchiveName.h
  hoshikitfiles:kit/Kit.h
  hoshikit:input/InputState.h
  hoshiinput:frame/SceneClass.h
  hoshisave:game/Map.h
  hoshiframe:game/GameMode.h
  hoshigame:session/Session.h
  hoshisession:scenes/S_TitleClass.h
  hoshiscenes:app/GameApp.h
  hoshiinput:kit/audio/Audio.h
  hoshiapp:kit/driver/KitState.h
  hoshisave:kit/base/KitSettings.h)
foreach(case ${upward_includes})
  string(REPLACE ":" ";" case ${case})
  list(GET case 0 library)
  list(GET case 1 header)
  require_targets(${library})
  string(MAKE_C_IDENTIFIER "${library}_${header}" name)
  set(source ${CMAKE_CURRENT_BINARY_DIR}/graph/${name}.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT "#include \"${header}\"\n")
  add_library(graph-${name} OBJECT EXCLUDE_FROM_ALL ${source})
  get_target_property(library_links ${library} LINK_LIBRARIES)
  if(NOT library_links)
    set(library_links "")
  endif()
  target_link_libraries(graph-${name} PRIVATE ${library} ${library_links})
  add_test(NAME graph_${name}_cannot_be_included
    COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target graph-${name})
  # GCC's words for a missing header, then Clang's.
  set_tests_properties(graph_${name}_cannot_be_included PROPERTIES LABELS build TIMEOUT 300
    RESOURCE_LOCK build-tree PASS_REGULAR_EXPRESSION "${header}: No such file or directory;'${header}' file not found")
endforeach()

# What the compiler cannot see: relative includes, SDL and the kit's insides above the kit, system
# calls outside the platform seam, the game or the kit's public headers included inside the kit,
# and two source files of one name (tests/source_rules.sh).
add_test(NAME source_rules_hold COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/source_rules_test.sh ${CMAKE_SOURCE_DIR})
set_tests_properties(source_rules_hold PROPERTIES LABELS build TIMEOUT 60)
