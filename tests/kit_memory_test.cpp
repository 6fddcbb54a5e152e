// SDL's large pixel blocks come from huge-page mappings where the kit asks for them; everything
// else stays with the C library, and a block that SDL took before the change is still given back
// there.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "kit/video/PixelMemory.h"

namespace {

constexpr uintptr_t HugePage = uintptr_t{2} << 20;

bool Mapped(const void* block) { return reinterpret_cast<uintptr_t>(block) % HugePage == 64; }

TEST(PixelMemory, LargeBlocksAreMappedAndKeepTheirBytesWhenTheyGrowOrShrink) {
    kit::UseHugePagesForLargeBlocks();
    const kit::LargePixelBlocks scope;
    auto* big = static_cast<uint8_t*>(SDL_malloc(3 << 20));
    ASSERT_NE(big, nullptr);
    EXPECT_TRUE(Mapped(big));
    for (size_t i = 0; i < (3u << 20); i += 4093) big[i] = static_cast<uint8_t>(i * 7);
    big[(3 << 20) - 1] = 0x5A;

    auto* grown = static_cast<uint8_t*>(SDL_realloc(big, 5 << 20));
    ASSERT_NE(grown, nullptr);
    EXPECT_TRUE(Mapped(grown));
    for (size_t i = 0; i < (3u << 20); i += 4093) ASSERT_EQ(grown[i], static_cast<uint8_t>(i * 7)) << i;
    EXPECT_EQ(grown[(3 << 20) - 1], 0x5A);

    auto* shrunk = static_cast<uint8_t*>(SDL_realloc(grown, 1000));
    ASSERT_NE(shrunk, nullptr);
    EXPECT_FALSE(Mapped(shrunk)) << "a small block goes back to the C library";
    for (size_t i = 0; i < 1000; i += 4093) EXPECT_EQ(shrunk[i], static_cast<uint8_t>(i * 7));
    SDL_free(shrunk);

    auto* zeroed = static_cast<uint8_t*>(SDL_calloc(1200, 1024));
    ASSERT_NE(zeroed, nullptr);
    EXPECT_TRUE(Mapped(zeroed));
    EXPECT_EQ(zeroed[0] | zeroed[600 * 1024] | zeroed[1200 * 1024 - 1], 0);
    SDL_free(zeroed);

    EXPECT_EQ(SDL_calloc(SIZE_MAX / 2, 4), nullptr) << "a size that overflows is refused";
}

// X11 frees the framebuffer SDL made for a window with the C library when the server has no
// shared memory: a block asked for outside a LargePixelBlocks must survive that.
TEST(PixelMemory, BlocksOutsideAScopeAreTheCLibrarysOwn) {
    kit::UseHugePagesForLargeBlocks();
    {
        const kit::LargePixelBlocks outer;
        const kit::LargePixelBlocks inner;
    }
    void* framebuffer = SDL_malloc(2 << 20);
    ASSERT_NE(framebuffer, nullptr);
    EXPECT_FALSE(Mapped(framebuffer)) << "the inner scope's end must not end the outer's, nor leave it on";
    std::free(framebuffer);
    void* small = SDL_malloc(100);
    SDL_free(small);
    // As if SDL had taken these before its allocator changed: a large one, and one that grows large.
    SDL_free(std::malloc(4 << 20));
    const kit::LargePixelBlocks scope;
    void* grows = SDL_realloc(std::malloc(64), 3 << 20);
    ASSERT_NE(grows, nullptr);
    SDL_free(grows);
    SDL_free(nullptr);
}

}  // namespace
