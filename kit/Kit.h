// The platform kit's table: every window, drawing, sound, input and data-file operation the game
// uses. Above the kit, code sees this header, kit/KitDesktop.h (what the game program keeps in its
// settings), kit/KitHeadless.h (the headless runner and the tests) and kit/KitBrowser.h (the
// browser edition's main loop), besides the files library and the platform seam; no SDL or codec
// type appears in any of them.
//
// Common rules:
// - Coordinates are pixels of the 640x480 draw screen, origin top left, y downwards.
// - Handles (image, sound) are chosen by the kit; a failed load gives -1, and every operation
//   given a handle of -1 (or any unknown handle) does nothing and returns -1.
// - Paths are UTF-8 and relative to the working directory; they go through the data file layer,
//   so a file may also come from a data archive (Image.DXA and so on).
// - Loading the same path again returns the handle already made, so scenes that load in every
//   Enter never make memory grow.
// - Everything is called from the game's one thread.
#pragma once

#include <cstdint>

// ---- Settings made before KitInit ------------------------------------------------------------

// 0 switches the kit's own log off (the kit then writes at most one line on standard error).
int KitSetLogOutput(int flag);
// The key with which data archives are read; at most the first 12 characters are kept.
int KitSetArchiveKey(const char* key);
// A language overlay such as "Image-en": files under Image/ are looked for there first (loose or
// in Image-en.DXA); a picture missing or broken there comes from Image/. nullptr: none. 0 or -1.
// May also be called while the kit runs: the pictures loaded so far are read again from their
// new places, under the handles the game holds.
int KitSetLanguageOverlay(const char* folder);
// 1 = run in a window rather than full screen.
int KitSetWindowed(int flag);
// Caption of the main window, UTF-8.
int KitSetWindowTitle(const char* text);
// Icon of the main window by resource id; the kit has its own icon picture for id 102.
int KitSetWindowIconId(int id);
// resizable 1: the user may resize the window; fit 1: the 640x480 picture fills the client area.
int KitSetWindowSizeChange(int resizable, int fit);

// ---- Life cycle --------------------------------------------------------------------------------

// Opens the window (or the headless surface) and starts graphics, sound and input; 0 or -1.
int KitInit();
// Shuts the kit down and closes the window; the last kit call of the program.
int KitEnd();

// ---- Frame -------------------------------------------------------------------------------------

// -2 selects the back buffer as the target of all drawing.
int KitSetDrawScreen(int screen);
// Presents the back buffer and paces the loop to 60 passes a second; -1 ends the main loop.
int KitFlipScreen();
// Dispatches pending window messages; -1 = window closed. Once the window has gone inactive it lets
// one more frame run (the game shows its pause), then blocks until the window is active again.
int KitProcessMessages();
// Clears the whole back buffer to black. The clip rectangle is always null.
int KitClearScreen(const void* clip = nullptr);

// ---- Input -------------------------------------------------------------------------------------

// buffer[i] = 1 while the key with DirectInput scan code i is down, else 0.
int KitGetKeyStateAll(char buffer[256]);
// pad 1..4: bit 0 down, 1 left, 2 right, 3 up (stick or d-pad), bit 4+n = button n+1.
// A pad beyond the attached ones gives 0.
int KitGetJoypadState(int pad);
// Number of attached joypads.
int KitGetJoypadCount();

// ---- Pictures ----------------------------------------------------------------------------------

// Loads a PNG picture; flag is 0. Image handle or -1.
int KitLoadImage(const char* path, int flag);
// Cuts a picture into cells of cellW x cellH, numbered row by row from the top left, at most
// `total` of them, into handles[]. Fails (-1, handles untouched) when the picture is smaller than
// columns*cellW by rows*cellH. 0 on success.
int KitLoadDividedImage(const char* path, int total, int columns, int rows, int cellW, int cellH,
                        int* handles, int flag);
// Draws a picture with its centre at (x, y), scaled, turned clockwise by angle (radians).
// transparent 1 honours the picture's alpha, 0 draws the whole rectangle opaque;
// mirrored 1 flips it left-right about its centre before turning.
int KitDrawImageRotated(int x, int y, double scale, double angle, int handle, int transparent,
                        int mirrored);

// ---- Shapes and text ---------------------------------------------------------------------------

// Colour value for the drawing operations; callers never take it apart.
int KitGetColor(int r, int g, int b);
// Rectangle between the two corners in any order; left/top included, right/bottom excluded.
// fill 0 draws a one-pixel frame.
int KitDrawBox(int x1, int y1, int x2, int y2, int colour, int fill);
// Disc (fill 1) or ring of the given radius around (x, y).
int KitDrawCircle(int x, int y, int radius, int colour, int fill, int thickness);
// Line between two points, thickness in pixels.
int KitDrawLine(int x1, int y1, int x2, int y2, int colour, int thickness);
// printf-style text with the 16-pixel Japanese-capable font, top-left corner at (x, y).
int KitDrawFormatString(int x, int y, int colour, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
// Mode 0: no blending. Mode 1: everything drawn afterwards is mixed over the screen with opacity
// param/255, param clamped to 0..255. Stays in force until changed.
int KitSetBlendMode(int mode, int param);
// Colour channels of everything drawn afterwards are multiplied by r/255, g/255, b/255.
int KitSetDrawBright(int r, int g, int b);

// ---- Data files --------------------------------------------------------------------------------

// Opens a data file for reading (loose or from an archive); flag is 0. File handle, 0 on failure.
int KitFileOpen(const char* path, int flag);
// Skips blanks (space, tab, CR, LF) and reads one optionally negative decimal integer into *out.
// format must be "%d". Returns 1, or -1 at end of file, on text that is not a number, or with
// handle 0; *out is then unchanged. Values beyond int32 saturate.
int KitFileScan(int handle, const char* format, int* out);
// Closes the file; handle 0 is harmless.
int KitFileClose(int handle);

// ---- Sound -------------------------------------------------------------------------------------

// Whose share of the volume a sound takes (KitSetGroupVolumes in kit/KitDesktop.h).
enum class KitSoundGroup { Effects, Music };
// Loads an OGG, WAV or MP3 sound with `buffers` voices (the game passes 3); shared is -1. A path
// loaded again keeps the group of its first load.
int KitLoadSound(const char* path, int buffers, int shared, KitSoundGroup group = KitSoundGroup::Effects);
// type 1: play once; type 3: loop, continuing from the loop position at the end. fromTop is 1.
// Each call uses the handle's next voice in turn, restarting it if it still sounds.
int KitPlaySound(int handle, int type, int fromTop);
// Stops every voice of the handle.
int KitStopSound(int handle);
// 255 = full, 0 = silent, logarithmic in between; for all voices and later plays.
int KitSetSoundVolume(int volume, int handle);
// Where a type-3 play continues after reaching the end, in milliseconds.
int KitSetSoundLoopPosition(int positionMs, int handle);
