// How many game passes each display refresh runs, so that a page driven by the browser's refresh
// runs 60 passes a second on a 60, 120 or 144 Hz display (or a slow one), as the desktop window does.
#pragma once

namespace kit {

class PassSchedule {
public:
    // The passes due at a refresh at `nowMs` (any steady clock in milliseconds): 1 at the first.
    int PassesDue(double nowMs);

private:
    double LastMs = -1.0;
    double Owed = 0.0;  // passes, fractions included
};

}  // namespace kit
