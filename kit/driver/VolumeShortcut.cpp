#include "kit/driver/VolumeShortcut.h"

#include "kit/KitDesktop.h"

namespace kit {

bool RunVolumeShortcut(Shortcut shortcut) {
    int level = 0;
    bool muted = false;
    KitGetMasterVolume(&level, &muted);
    switch (shortcut) {
        case Shortcut::Mute: KitSetMasterVolume(level, !muted); return true;
        case Shortcut::VolumeDown: KitSetMasterVolume(level - MasterVolumeStep, false); return true;
        case Shortcut::VolumeUp: KitSetMasterVolume(level + MasterVolumeStep, false); return true;
        case Shortcut::FullScreen:
        case Shortcut::None: return false;
    }
    return false;
}

}  // namespace kit
