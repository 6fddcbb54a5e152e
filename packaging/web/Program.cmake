# The browser edition's program: hoshifuru.js and hoshifuru.wasm, for the page packaging/web/build.sh
# makes around them. The data comes in a package of its own (made by build.sh), so one build of
# the program serves any data folder.
add_executable(hoshifuru app/web/BrowserMain.cpp)
target_link_libraries(hoshifuru PRIVATE hoshiscripted hoshiapp hoshiscenes hoshigame hoshiframe hoshisave hoshiinput hoshikit
  hoshikitfiles hoshiplatform hoshimanifest hoshiarchivekey)
set_target_properties(hoshifuru PROPERTIES SUFFIX ".js")
target_link_options(hoshifuru PRIVATE
  # SDL's audio resumes the page's audio at the first key or click through the JavaScript calls
  # listed there, which emscripten includes only on request (a file: the build would mangle the
  # dollar signs).
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/packaging/web/library-functions.json
  "SHELL:-s EXPORTED_RUNTIME_METHODS=['FS','addRunDependency','removeRunDependency','ccall']"
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sFORCE_FILESYSTEM=1 -sENVIRONMENT=web -lidbfs.js
  --pre-js ${CMAKE_SOURCE_DIR}/packaging/web/page-runtime.js)
set_property(TARGET hoshifuru APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/packaging/web/page-runtime.js)
