# The browser's code pages (kit/platform/CodePagesTable.cpp) against the C library's converter
# they must agree with. A program of its own: it defines the calls the Linux build's converter
# defines.
add_executable(code-pages-table-test ${CMAKE_CURRENT_SOURCE_DIR}/platform/code_pages_table_test.cpp
  ${CMAKE_SOURCE_DIR}/kit/platform/CodePagesTable.cpp)
target_include_directories(code-pages-table-test PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(code-pages-table-test PRIVATE GTest::gtest GTest::gtest_main)
gtest_discover_tests(code-pages-table-test DISCOVERY_TIMEOUT 60 PROPERTIES LABELS unit)

# The file seam's promises, on this platform; the Windows build makes the same program and its
# check runs it under wine.
add_executable(files-seam-test ${CMAKE_CURRENT_SOURCE_DIR}/platform/files_seam_test.cpp)
hoshi_uses(files-seam-test hoshiplatform)
add_test(NAME platform_files_seam COMMAND files-seam-test WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
set_tests_properties(platform_files_seam PROPERTIES LABELS unit)

# The transport's promises on the loopback; a program of its own like the file seam's test, so that
# another edition's check can run the same program.
add_executable(transport-test ${CMAKE_CURRENT_SOURCE_DIR}/platform/transport_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/platform/transport_exchange.cpp)
hoshi_uses(transport-test hoshiplatform)
add_test(NAME platform_transport COMMAND transport-test)
set_tests_properties(platform_transport PROPERTIES LABELS unit TIMEOUT 60)
# Its exchange between two processes, here both Linux; the Windows check runs it across editions.
add_test(NAME platform_transport_across COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/platform/transport_across.sh
  $<TARGET_FILE:transport-test> $<TARGET_FILE:transport-test>)
set_tests_properties(platform_transport_across PROPERTIES LABELS unit TIMEOUT 90)
