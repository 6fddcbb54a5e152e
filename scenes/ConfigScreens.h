// The joypad and keyboard binding screens of the menus. A player selects his column with his own
// jump button (or key), then each press fills the next row top to bottom; after the last row the
// column is released. The state lives in InputState (ConfigColumn, ConfigRow) for the whole process.
#pragma once

#include <cstdint>

inline constexpr int32_t ConfigIdle = 4;  // ConfigColumn when no column is being edited

// Rows of each screen: the joypad screen edits the first ConfigRowCount actions, the keyboard
// screen all seven.
int32_t PadConfigRows();
int32_t KeyConfigRows();

// To be called when a binding screen with `rows` rows is opened. An edit interrupted on the other
// screen (Escape leaves the menus mid-edit) can leave ConfigRow beyond this screen's rows, where it
// would never reach the end and the column would never be released; such an edit is dropped.
void OpenConfigScreen(int32_t rows);

// 0 stay, 1 open the keyboard screen, -1 leave to the top menu. The column being edited is
// released when its pad is no longer attached.
int32_t UpdatePadConfig();
void DrawPadConfig();
// 0 stay, -1 back to the joypad screen.
int32_t UpdateKeyConfig();
void DrawKeyConfig();
