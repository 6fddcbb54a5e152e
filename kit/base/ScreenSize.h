// The size of the picture the game draws, whatever shows it.
#pragma once

namespace kit {

constexpr int ScreenWidth = 640;
constexpr int ScreenHeight = 480;

}  // namespace kit
