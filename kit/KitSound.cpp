// The kit table's sound calls over the mixer in kit/audio.
#include "kit/Kit.h"
#include "kit/KitHeadless.h"
#include "kit/audio/Audio.h"
#include "kit/audio/SoundBank.h"
#include "kit/base/LoadLog.h"

int KitMixRate() { return kit::audio::MixRate(); }

// A null path returns -1 without being recorded in the load log. Any group other than Music maps
// to Effects.
int KitLoadSound(const char* path, int buffers, int /*shared: no handle is ever shared*/, KitSoundGroup group) {
    if (!path) return -1;
    const auto inner = group == KitSoundGroup::Music ? kit::audio::SoundGroup::Music : kit::audio::SoundGroup::Effects;
    const int handle = kit::audio::Sounds().Load(path, buffers, inner);
    // The log counts a load as successful whenever the bank gave a handle other than -1.
    kit::RecordLoad(path, handle != -1);
    return handle;
}

// Only forwards to the bank, which validates the handle and does any queuing.
int KitPlaySound(int handle, int type, int fromTop) {
    return kit::audio::Sounds().Play(handle, type, fromTop);
}

int KitStopSound(int handle) { return kit::audio::Sounds().Stop(handle); }

int KitSetSoundVolume(int volume, int handle) { return kit::audio::Sounds().SetVolume(volume, handle); }

int KitSetSoundLoopPosition(int positionMs, int handle) {
    return kit::audio::Sounds().SetLoopPosition(positionMs, handle);
}
