/*
 * Fits the screen's shape into the output, then snaps down to a whole multiple when that keeps at
 * least WholeMultipleShare of the width, and centres the result.
 */
#include "kit/video/PictureFit.h"

#include <algorithm>

#include "kit/base/ScreenSize.h"

namespace kit {

SDL_Rect FitPicture(int outputWidth, int outputHeight) {
    if (outputWidth <= 0 || outputHeight <= 0) return {0, 0, 0, 0};
    // The largest even size, in whole output pixels: the narrower side decides.
    int width = outputWidth;
    int height = outputHeight;
    // 64-bit products avoid overflow. For 1920x1080 and 640x480: 921600 > 691200, so the width
    // becomes 1440; two whole multiples give 1280, which is at least 0.8 * 1440, so 1280x960 is
    // placed at (320, 60).
    if (static_cast<long long>(outputWidth) * ScreenHeight > static_cast<long long>(outputHeight) * ScreenWidth)
        width = static_cast<int>(static_cast<long long>(outputHeight) * ScreenWidth / ScreenHeight);
    else
        height = static_cast<int>(static_cast<long long>(outputWidth) * ScreenHeight / ScreenWidth);
    const int whole = width / ScreenWidth;
    if (whole >= 1 && whole * ScreenWidth >= WholeMultipleShare * width) {
        width = whole * ScreenWidth;
        height = whole * ScreenHeight;
    }
    width = std::max(width, 1);
    height = std::max(height, 1);
    return {(outputWidth - width) / 2, (outputHeight - height) / 2, width, height};
}

}  // namespace kit
