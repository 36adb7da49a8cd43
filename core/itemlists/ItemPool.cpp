#include "core/itemlists/ItemPool.h"

#include <sanitizer/asan_interface.h>

#include <array>
#include <new>
#include <vector>

namespace ItemPool {

namespace {

constexpr std::size_t Granule = 8; // the alignment of every node's size
constexpr std::size_t SizeClasses = LargestPooledSize / Granule;

// The blocks of one size class are the size rounded up to the granule.
std::size_t SizeClassOf(std::size_t size)
{
    return size == 0 ? 0 : (size - 1) / Granule;
}

std::size_t BlockSize(std::size_t sizeClass)
{
    return (sizeClass + 1) * Granule;
}

// A kept block is poisoned for the address sanitizer until it is taken again, so that
// a use of a freed node is still caught.
void Poison(void *block, std::size_t sizeClass)
{
    ASAN_POISON_MEMORY_REGION(block, BlockSize(sizeClass));
}

void Unpoison(void *block, std::size_t sizeClass)
{
    ASAN_UNPOISON_MEMORY_REGION(block, BlockSize(sizeClass));
}

// The thread's kept blocks by size class. Each class is a stack of pointers, so that
// taking a block does not read the block itself, which is cold in the cache by then.
class TKeptBlocks
{
public:
    ~TKeptBlocks()
    {
        Ending = true;
        for (std::size_t sizeClass = 0; sizeClass < SizeClasses; ++sizeClass)
            for (void *block : FBlocks[sizeClass]) {
                Unpoison(block, sizeClass);
                ::operator delete(block);
            }
    }

    void *Take(std::size_t sizeClass)
    {
        std::vector<void *> &blocks = FBlocks[sizeClass];
        if (blocks.empty())
            return nullptr;
        void *block = blocks.back();
        blocks.pop_back();
        --FCount;
        Unpoison(block, sizeClass);
        return block;
    }

    bool Keep(void *block, std::size_t sizeClass) noexcept
    {
        if (FCount >= MaxKeptBlocks)
            return false;
        try {
            FBlocks[sizeClass].push_back(block);
        } catch (const std::bad_alloc &) {
            return false;
        }
        ++FCount;
        Poison(block, sizeClass);
        return true;
    }

    // The thread is ending and its kept blocks are gone: blocks go to the heap.
    static thread_local constinit inline bool Ending = false;

private:
    std::array<std::vector<void *>, SizeClasses> FBlocks;
    std::size_t FCount = 0;
};

thread_local TKeptBlocks Kept;

} // namespace

void *Allocate(std::size_t size)
{
    if (size > LargestPooledSize)
        return ::operator new(size);
    const std::size_t sizeClass = SizeClassOf(size);
    if (!TKeptBlocks::Ending)
        if (void *block = Kept.Take(sizeClass))
            return block;
    return ::operator new(BlockSize(sizeClass));
}

void Release(void *block, std::size_t size) noexcept
{
    if (!block)
        return;
    if (size > LargestPooledSize || TKeptBlocks::Ending || !Kept.Keep(block, SizeClassOf(size)))
        ::operator delete(block);
}

} // namespace ItemPool
