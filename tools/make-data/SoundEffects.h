// The short sound effects that are synthesised directly rather than written as scores.
#pragma once

#include "Synth.h"

StereoBuffer SlashRingSound();    // a slash ringing off an unbreakable block
StereoBuffer LampLightSound();    // a lamp lighting up
StereoBuffer JumpStepSound();     // the push-off of a jump
StereoBuffer BalloonPopSound();   // the balloons bursting
