# Data archive tests: the unit tests make archives with datapack's writer.
target_link_libraries(hoshi-tests PRIVATE datapack-writer)
