#pragma once

#include <cstdint>

namespace kit {

struct Rgb {
    uint8_t R = 255, G = 255, B = 255;
};

// Channel-wise product, as colour modulation does it: white leaves a colour unchanged.
inline Rgb Modulate(Rgb a, Rgb b) {
    return {static_cast<uint8_t>(a.R * b.R / 255), static_cast<uint8_t>(a.G * b.G / 255),
            static_cast<uint8_t>(a.B * b.B / 255)};
}

}  // namespace kit
