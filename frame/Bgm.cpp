/*
 * Drives the background music through the kit's sound calls; BgmState gates PlayBgm so a request
 * starts a piece only when none plays, while the stop-then-start sequences always restart from the
 * top.
 */
#include "frame/Bgm.h"

#include "kit/Kit.h"

BgmEntry BgmTable[BgmCount] = {{-1, 0, 255}, {-1, 0, 255}, {-1, 0, 255}};
int32_t CurrentBgm = 0;
int32_t BgmState = 0;

void StopBgm() { KitStopSound(BgmTable[CurrentBgm].Handle); }

void StartBgmNow(int32_t index) {
    const BgmEntry& entry = BgmTable[index];
    if (entry.Handle == -1) return;
    CurrentBgm = index;
    KitSetSoundLoopPosition(entry.LoopPosition, entry.Handle);
    KitSetSoundVolume(entry.Volume, entry.Handle);
    KitPlaySound(entry.Handle, 3, 1);
    BgmState = 2;
}

void PlayBgm(int32_t index) {
    if (BgmState == 0) BgmState = 1;
    if (BgmTable[index].Handle == -1) return;
    // State 2 means a piece already plays, so calls made every frame leave it running.
    if (BgmState != 1) return;
    StartBgmNow(index);
}

void StopMusic() {
    StopBgm();
    BgmState = 0;
}

void RestartMenuMusic() {
    StopMusic();
    PlayBgm(0);
}

void SwitchMusic(int32_t index) {
    StopBgm();
    BgmState = 1;
    StartBgmNow(index);
}
