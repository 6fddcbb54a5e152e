// Where the 640x480 picture goes in a window or on a display of any size: as large as fits with
// its shape kept, centred, the rest left black. Whole multiples keep every pixel of the art the
// same size, so one is taken when it is close to the largest size that fits; otherwise the picture
// would sit small in a sea of black (640x480 on a 1280x800 display).
#pragma once

#include <SDL2/SDL_rect.h>

namespace kit {

// A whole multiple is taken when it is at least this share of the largest even size.
constexpr double WholeMultipleShare = 0.8;

// The picture's place in an output of the given size; an empty output gives an empty place.
SDL_Rect FitPicture(int outputWidth, int outputHeight);

}  // namespace kit
