#pragma once
// The heap's memory given back to the system. The allocator keeps what the program frees for
// its next requests, and those pages count in the resident size until given back; after a
// screen's loads (the old screen's pictures and sounds gone, the new one's decoded and handed
// to the GL driver) most of them are never asked for again.

namespace platform::system {

// Gives the pages the heap holds free back to the system; answers whether it could (false
// where the allocator has no such call). Takes some tens of milliseconds on a large heap: call
// it only where a screen is loading anyway, never inside a frame that plays.
bool returnFreedMemory();

}  // namespace platform::system
