// The sound effects a run's frames start. A frame played again, after the run went back to a saved
// frame, starts none: its sounds were heard when it was first played.
#pragma once

#include <cstdint>

void PlayRunSound(int32_t handle);

// While one made with `muted` lives, PlayRunSound starts nothing.
class RunSoundsMuted {
public:
    explicit RunSoundsMuted(bool muted);
    ~RunSoundsMuted();
    RunSoundsMuted(const RunSoundsMuted&) = delete;
    RunSoundsMuted& operator=(const RunSoundsMuted&) = delete;

private:
    bool Before;
};
