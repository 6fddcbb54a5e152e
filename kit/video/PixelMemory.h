// Where SDL's large blocks live: the pixels of pictures and textures, render targets, the screen.
// A fresh page of memory costs a fault when it is first written, and on the virtual machines we
// run on a fault costs about 15 µs: the 300 pages of one 640×480 picture took 4.5 ms to fault in,
// and the start-up wrote seven such blocks before the title's first picture was on the screen.
// Blocks of a megabyte and more therefore come from mappings the system may back with huge
// pages, which fault in 2 MiB at a time.
#pragma once

namespace kit {

// Gives SDL an allocator that maps its large blocks as above and hands every other request to
// the C library. Safe at any time and from any thread, also after SDL has allocated: a block it
// took before is still freed by the C library.
void UseHugePagesForLargeBlocks();

}  // namespace kit
