// Where the pixels of pictures, textures, render targets and the headless screen live. A fresh
// page of memory costs a fault when it is first written, and on the virtual machines we run on a
// fault costs about 15 µs: the 300 pages of one 640×480 picture took 4.5 ms to fault in, and the
// start-up wrote seven such blocks before the title's first picture was on the screen. Blocks of
// a megabyte and more made for pixels therefore come from mappings the system may back with huge
// pages, which fault in 2 MiB at a time.
#pragma once

namespace kit {

// Gives SDL an allocator that maps the large blocks asked for under a LargePixelBlocks (below)
// as above and hands every other request to the C library. Safe at any time and from any thread,
// also after SDL has allocated: a block it took before is still freed by the C library.
void UseHugePagesForLargeBlocks();

// While one lives on a thread, SDL's blocks of a megabyte and more that the thread asks for are
// mapped. Only around SDL calls whose blocks SDL itself gives back: SDL hands some of its blocks
// to other libraries that free them with the C library (X11 does so with a window's framebuffer
// when the server has no shared memory), and a mapped block freed that way ends the program.
class LargePixelBlocks {
public:
    LargePixelBlocks();
    ~LargePixelBlocks();
    LargePixelBlocks(const LargePixelBlocks&) = delete;
    LargePixelBlocks& operator=(const LargePixelBlocks&) = delete;

private:
    bool Outer;
};

}  // namespace kit
