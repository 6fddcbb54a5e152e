# The installed game and the Debian package.
if(TARGET hoshifuru-headless AND TARGET game-folder)
  add_test(NAME pause_resumes_exactly COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/e2e/pause_test.sh
    $<TARGET_FILE:hoshifuru-headless> ${CMAKE_BINARY_DIR}/game)
  set_tests_properties(pause_resumes_exactly PROPERTIES LABELS e2e TIMEOUT 300)
  add_test(NAME pause_menu_and_options COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/e2e/pause_menu_test.sh
    $<TARGET_FILE:hoshifuru-headless> ${CMAKE_BINARY_DIR}/game)
  set_tests_properties(pause_menu_and_options PROPERTIES LABELS e2e TIMEOUT 300)
  add_test(NAME installed_game COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/e2e/install_test.sh ${CMAKE_BINARY_DIR})
  set_tests_properties(installed_game PROPERTIES LABELS e2e TIMEOUT 300 RUN_SERIAL TRUE)
endif()
add_test(NAME deb_maintainer_from_the_packager COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/deb_maintainer_test.sh
  ${CMAKE_SOURCE_DIR}/packaging)
