# The network relay (tools/netrelay): its link shaping and command line in the unit tests, and the
# relay itself, as a process, between transports on the loopback.
require_targets(hoshinetrelay hoshi-netrelay)
target_link_libraries(hoshi-tests PRIVATE hoshinetrelay)
target_compile_definitions(hoshi-tests PRIVATE HOSHI_NETRELAY="$<TARGET_FILE:hoshi-netrelay>")
add_dependencies(hoshi-tests hoshi-netrelay)
