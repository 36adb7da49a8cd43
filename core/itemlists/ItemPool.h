#pragma once

#include <cstddef>

// Memory for the item nodes. A freed node's block is kept, by its size, for the next
// node of that size: loading a tree of thousands of items and freeing it again then
// goes through the general heap only for the blocks that the thread has not kept yet.
// Each thread keeps its own blocks (at most MaxKeptBlocks of them) and gives them back
// to the heap when it ends; a block may be freed on another thread than its own.
namespace ItemPool {

constexpr std::size_t LargestPooledSize = 512; // larger nodes go to the heap directly
constexpr std::size_t MaxKeptBlocks = std::size_t(1) << 16;

void *Allocate(std::size_t size);
void Release(void *block, std::size_t size) noexcept;

} // namespace ItemPool
