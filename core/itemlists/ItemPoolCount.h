#pragma once

#include <cstddef>

// What the item pool keeps, for the tests of its bounds. Apart from ItemPool.h, which
// every source reads through ItemLists.h.
namespace ItemPool {

// The freed blocks that the calling thread keeps now.
std::size_t KeptBlockCount() noexcept;

#ifdef ZER_FUZZ_BUILD
// Gives the calling thread's kept blocks back to the heap, so that a fuzz target ends
// each input with the memory it began with.
void FreeKeptBlocksNow() noexcept;
#endif

} // namespace ItemPool
