// One side of a fixed exchange between two processes on the loopback, which may be built for
// different editions: what each sends is known to the other, so each checks it byte for byte.
#pragma once

#include <cstdint>

namespace transport_exchange {

enum class Role { Listener, Connector };

// The listener listens on 127.0.0.1:`port` (0: one the system chooses) and prints
// "listening on port N" once it can be connected to; the connector connects to that port. Prints
// what went wrong or what was exchanged; 0 when everything arrived as sent.
int Run(Role role, uint16_t port);

}  // namespace transport_exchange
