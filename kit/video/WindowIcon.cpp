/*
 * Builds the window icon pixel by pixel from a character map: each letter in a row names a colour,
 * and the surface is filled row by row through its pitch.
 */
#include "kit/video/WindowIcon.h"

#include <cstdint>

namespace kit {

namespace {

// Both the width and the height of the icon, and the number of strings in Rows.
constexpr int Size = 32;

// '.' transparent, 'n' night sky, 'm' moon, 's' star, 'e' the sky's edge.
constexpr const char* Rows[Size] = {
    "................................",
    "..........eeeeeeeeeeee..........",
    "........eennnnnnnnnnnnee........",
    "......eennnnnnnnnnnnnnnnee......",
    ".....ennnnnnnnnnnnnnnnnnnne.....",
    "....ennnnnnmmmmnnnnnnnnnnnne....",
    "...ennnnnmmmmnnnnnnnnnsnnnnne...",
    "...ennnnmmmmnnnnnnnnnnsnnnnne...",
    "..ennnnmmmmnnnnnnnnnnsssnnnnne..",
    "..ennnmmmmnnnnnnnnsssssssssnne..",
    ".ennnnmmmnnnnnnnnnnsssssssnnnne.",
    ".ennnmmmmnnnnnnnnnnnsssssnnnnne.",
    ".ennnmmmnnnnnnnnnnnnsssssnnnnne.",
    ".ennnmmmnnnnnnnnnnnsssnsssnnnne.",
    ".ennnmmmnnnnnnnnnnnssnnnssnnnne.",
    ".ennnmmmnnnnnnnnnnnnnnnnnnnnnne.",
    ".ennnmmmnnnnnnnnnnnnnnnnnnnnnne.",
    ".ennnmmmnnnnnnnnnnnnnnnnnnnnnne.",
    ".ennnmmmmnnnnnnnnnnnnnnnnnnnnne.",
    ".ennnnmmmnnnnnnnnnnnnnnnnsnnnne.",
    ".ennnnmmmmnnnnnnnnnnnnnnsssnnne.",
    "..ennnnmmmmnnnnnnnnnnnnnnsnnne..",
    "..ennnnnmmmmnnnnnnnnnnnnnnnnne..",
    "...ennnnnmmmmmnnnnnnnnnnnnnne...",
    "...ennnnnnmmmmmmnnnnnnmnnnnne...",
    "....ennnnnnnmmmmmmmmmmnnnnne....",
    ".....ennnnnnnnmmmmmmmnnnnne.....",
    "......eennnnnnnnnnnnnnnnee......",
    "........eennnnnnnnnnnnee........",
    "..........eeeeeeeeeeee..........",
    "................................",
    "................................",
};

// ARGB words: the top byte is alpha, so FF is opaque.
uint32_t Colour(char c) {
    switch (c) {
        case 'n': return 0xFF141C48u;
        case 'e': return 0xFF2A3570u;
        case 'm': return 0xFFFFE27Au;
        case 's': return 0xFFFFF6C8u;
        // '.' and any letter not listed become fully transparent.
        default: return 0x00000000u;
    }
}

}  // namespace

SDL_Surface* MakeWindowIcon() {
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, Size, Size, 32, SDL_PIXELFORMAT_ARGB8888);
    // No surface means no icon; the caller must check for nullptr.
    if (!icon) return nullptr;
    for (int y = 0; y < Size; ++y) {
        // Rows start pitch bytes apart, which may be more than 32 words.
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(icon->pixels) + y * icon->pitch);
        for (int x = 0; x < Size; ++x) row[x] = Colour(Rows[y][x]);
    }
    // Ownership passes to the caller, who frees it.
    return icon;
}

}  // namespace kit
