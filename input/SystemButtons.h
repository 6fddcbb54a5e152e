// The buttons that work the game rather than a character: the pause key and the pads' Start
// button pause the main game, and a pad's Back button does what Escape does. A key or button that
// a player has bound to an action stays that player's and does neither.
#pragma once

// P on the keyboard.
inline constexpr int PauseScanCode = 0x19;
inline constexpr int EscapeScanCode = 0x01;
// On a pad: Back is button 7 (slot 5), Start is button 8 (slot 4), as controllers are mapped.
inline constexpr int BackPadSlot = 5;
inline constexpr int StartPadSlot = 4;

// true in the frame the pause key or a pad's Start went down.
bool PausePressed();
// true in the frame a pad's Back went down.
bool BackPressed();
// true in the frame Escape or a pad's Back went down (Escape even when bound: it always leaves).
bool EscapePressed();
