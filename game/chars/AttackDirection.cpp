#include "game/chars/AttackDirection.h"

double AttackAngle(bool facingRight, int32_t up, int32_t down) {
    double angle;
    if (facingRight) {
        angle = 0.0;
        if (up > 0) angle = -QuarterPi;
        if (down > 0) angle += QuarterPi;
    } else {
        angle = Pi;
        if (up > 0) angle = FiveQuarterPi;
        if (down > 0) angle -= QuarterPi;
    }
    return angle;
}
