# The browser's code pages (kit/platform/CodePagesTable.cpp) against the C library's converter
# they must agree with. A program of its own: it defines the calls the Linux build's converter
# defines.
add_executable(code-pages-table-test ${CMAKE_CURRENT_SOURCE_DIR}/platform/code_pages_table_test.cpp
  ${CMAKE_SOURCE_DIR}/kit/platform/CodePagesTable.cpp)
target_include_directories(code-pages-table-test PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(code-pages-table-test PRIVATE GTest::gtest GTest::gtest_main)
gtest_discover_tests(code-pages-table-test DISCOVERY_TIMEOUT 60 PROPERTIES LABELS unit)
