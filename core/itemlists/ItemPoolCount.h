#pragma once

#include <cstddef>

// What the item pool keeps, for the tests of its bounds. Apart from ItemPool.h, which
// every source reads through ItemLists.h.
namespace ItemPool {

// The freed blocks that the calling thread keeps now.
std::size_t KeptBlockCount() noexcept;

} // namespace ItemPool
