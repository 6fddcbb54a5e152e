/*
 * Nested RunSoundsMuted scopes OR their muting into one flag and restore it on destruction.
 */
#include "game/RunSounds.h"

#include "kit/Kit.h"

namespace {
bool Muted = false;
}

void PlayRunSound(int32_t handle) {
    if (!Muted) KitPlaySound(handle, 1, 1);
}

RunSoundsMuted::RunSoundsMuted(bool muted) : Before(Muted) { Muted = Muted || muted; }

RunSoundsMuted::~RunSoundsMuted() { Muted = Before; }
