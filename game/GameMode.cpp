/*
 * Holds the run mode; 0 at start and again after ResetGameState.
 */
#include "game/GameMode.h"

int32_t GameMode = 0;
