// What a desktop game needs from the kit beyond the kit table: where the saves live, the window
// as the player left it, the master volume and the window's focus. The game program calls these
// to keep its settings; the headless runner and the tests may too.
#pragma once

#include <string>
#include <vector>

// The game folder's folder NAME holds the player's own files (scores and progress): they are read
// as loose files only, never from a data archive, and "NAME/FILE" is read from and written to
// FOLDER/FILE instead; an empty folder keeps them in NAME/ under the working directory. Until
// this is called no folder is the saves'.
void KitSetSaveFolder(const char* name, const char* folder);
// The file system path of a game path: "NAME/FILE" goes to the save folder when one is set,
// every other path is returned unchanged.
std::string KitSavePath(const char* path);

// The sides a window may have. Smaller the picture is no longer readable; larger than an 8K
// display, a window cannot be shown anywhere and its buffers alone would cost a gigabyte.
constexpr int SmallestWindowSide = 160;
constexpr int LargestWindowSide = 8192;
// Size of the window in windowed mode, each side held to the bounds above, set before KitInit;
// 640x480 when never set. The window driver also fits it into the display it opens on.
void KitSetWindowSize(int width, int height);
// The window as the player has left it: full screen or not, and its size in windowed mode.
// false while no window is open.
bool KitGetWindowPlace(bool* fullScreen, int* width, int* height);
// Full screen on or off, as F11 does; the windowed size is kept for the way back.
void KitSetFullScreen(bool on);
// The window at a whole multiple of 640x480 (1 up to KitMaxWindowScale()); leaves full screen.
void KitSetWindowScale(int scale);
// The largest window scale the display can hold (1 when unknown, and in the headless driver).
int KitMaxWindowScale();

// Master volume of the sound device's output, 0..100, and whether it is muted. In the window the
// player steps it by 10 with F9 and F10 and mutes with F8; the game never sees those keys. The
// headless mix does not go through it, so captures do not depend on it.
void KitSetMasterVolume(int level, bool muted);
void KitGetMasterVolume(int* level, bool* muted);

// Volume of the music and of the sound effects (the groups of KitLoadSound), 0..100 on the master
// volume's scale, on top of each sound's own volume. Sounds already playing follow at once; the
// headless mix takes it too.
void KitSetGroupVolumes(int music, int effects);
void KitGetGroupVolumes(int* music, int* effects);

// true once for every time the window lost the focus or was minimised. KitProcessMessages lets one
// more frame through after a loss before it waits for the window to be active again, so the game
// can show that it paused.
bool KitTakeFocusLoss();

// Whether the window keeps running its frames while it does not have the focus or is minimised,
// instead of waiting for the player to come back; set before KitInit. For sessions that are no
// one's input at the keyboard, such as a recording or a replay, which must run to their end.
void KitSetRunWhileInactive(bool run);

// Copies what the last frame drew (the back buffer before it is cleared) into a picture handle
// for KitDrawImageRotated. Every call reuses the same handle. -1 while the kit is not running.
int KitGrabScreen();

// Keyboard keys by name, for files a person edits: "A", "PERIOD", "UP" (DirectInput names without
// the prefix). The name of a scan code is nullptr when it has none; an unknown name gives -1.
const char* KitKeyName(int scanCode);
int KitKeyByName(const char* name);

// Starts decoding the pictures one after the other on a worker thread, so that a KitLoadImage or
// KitLoadDividedImage of one of the paths later takes its pixels instead of decoding them, and
// answers exactly as it would have, -1 included. Worth it before work that leaves the processor's
// other core idle, such as opening the window; each call has a thread of its own. May be called
// before KitInit.
void KitPrefetchImages(const std::vector<std::string>& paths);
