# No C-library random numbers, trigonometry or <random> engine within reach of the play field:
# the folders above the kit and the libraries made from them.
set(number_folders game frame scenes input save app manifest)
set(number_libraries hoshigame hoshiframe hoshiscenes hoshiinput hoshisave hoshiapp)
require_targets(${number_libraries})
set(number_check ${CMAKE_CURRENT_SOURCE_DIR}/numbers/check-numbers.cmake)
list(TRANSFORM number_folders PREPEND ${CMAKE_SOURCE_DIR}/)
set(library_files "")
foreach(library ${number_libraries})
  list(APPEND library_files $<TARGET_FILE:${library}>)
endforeach()
add_test(NAME numbers_play_field_asks_no_c_library
  COMMAND ${CMAKE_COMMAND} -DNM=${CMAKE_NM} "-DSOURCES=${number_folders}" "-DLIBRARIES=${library_files}"
    -P ${number_check})
set_tests_properties(numbers_play_field_asks_no_c_library PROPERTIES LABELS build TIMEOUT 120)

# The check itself must refuse each kind, by source and by symbol.
add_library(numbers-probe STATIC ${CMAKE_CURRENT_SOURCE_DIR}/numbers/probe.cpp)
add_test(NAME numbers_check_refuses_the_probe
  COMMAND ${CMAKE_COMMAND} -DNM=${CMAKE_NM} -DSOURCES=${CMAKE_CURRENT_SOURCE_DIR}/numbers
    -DLIBRARIES=$<TARGET_FILE:numbers-probe> -P ${number_check})
set_tests_properties(numbers_check_refuses_the_probe PROPERTIES LABELS build TIMEOUT 120
  PASS_REGULAR_EXPRESSION "probe.cpp:6: .*std::sin.*probe.cpp:9: .*std::srand.*probe.cpp:10: .*std::rand.*probe.cpp:14: .*mt19937.*U sin.*U srand")
