// Everything the number check must refuse, one of each kind, for the test that shows it does.
#include <cmath>
#include <cstdlib>
#include <random>

double ProbeTurn(double angle) { return std::sin(angle); }

int ProbeDraw() {
    std::srand(7);
    return std::rand();
}

unsigned ProbeEngine(unsigned seed) {
    std::mt19937 engine(seed);
    return engine();
}
