// The background music table and the state that tracks which piece plays.
#pragma once

#include <cstdint>
#include <iterator>

#include "manifest/DataManifest.h"

struct BgmEntry {
    int32_t Handle;      // sound handle; -1 when the file failed to load
    int32_t LoopPosition;  // milliseconds from the start of the piece
    int32_t Volume;      // 0..255
};

constexpr int BgmCount = static_cast<int>(std::size(Data::Music));
// 0 title and menus, 1 main game, 2 main game of challenge 10008: the pieces of Data::Music in
// order. Filled by GameApp::Setup.
extern BgmEntry BgmTable[BgmCount];
// Index of the entry last started; every stop of the music stops this one.
extern int32_t CurrentBgm;
// 0 stopped by a scene, 1 a (re)start was asked for but nothing plays yet, 2 a piece plays.
extern int32_t BgmState;

// Starts entry `index` looping from the top unless a piece already plays.
void PlayBgm(int32_t index);
// Stops BgmTable[CurrentBgm]; BgmState is left to the caller.
void StopBgm();
// Starts an entry at once from the top (loop position and volume set first); BgmState = 2.
// Does nothing when the entry has no handle.
void StartBgmNow(int32_t index);

// What the scenes do with the music, each a whole sequence of the above:
// stop it until a scene asks for music again (BgmState 0);
void StopMusic();
// stop it and start the menus' piece, entry 0, from the top as PlayBgm does;
void RestartMenuMusic();
// stop it and start entry `index` from the top at once (BgmState stays 1 when it has no handle).
void SwitchMusic(int32_t index);
