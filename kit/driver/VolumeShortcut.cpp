/*
 * Maps the three volume shortcuts onto the master volume.
 */
#include "kit/driver/VolumeShortcut.h"

#include "kit/audio/MasterVolume.h"

namespace kit {

bool RunVolumeShortcut(Shortcut shortcut) {
    const int level = audio::MasterLevel();
    switch (shortcut) {
        // Mute keeps the level and flips the muted state.
        case Shortcut::Mute: audio::SetMasterVolume(level, !audio::MasterMuted()); return true;
        // The step keys move the level from its current value and always unmute.
        case Shortcut::VolumeDown: audio::SetMasterVolume(level - audio::MasterLevelStep, false); return true;
        case Shortcut::VolumeUp: audio::SetMasterVolume(level + audio::MasterLevelStep, false); return true;
        case Shortcut::FullScreen:
        // Not volume shortcuts, so they answer false.
        case Shortcut::None: return false;
    }
    return false;
}

}  // namespace kit
