#include "game/chars/AttackDirection.h"

#include <numbers>

namespace {

constexpr double QuarterPi = std::numbers::pi / 4;
constexpr double FiveQuarterPi = 5 * std::numbers::pi / 4;

}  // namespace

double AttackAngle(bool facingRight, int32_t up, int32_t down) {
    double angle;
    if (facingRight) {
        angle = 0.0;
        if (up > 0) angle = -QuarterPi;
        if (down > 0) angle += QuarterPi;
    } else {
        angle = std::numbers::pi;
        if (up > 0) angle = FiveQuarterPi;
        if (down > 0) angle -= QuarterPi;
    }
    return angle;
}
