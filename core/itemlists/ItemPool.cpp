#include "core/itemlists/ItemPool.h"

#include <sanitizer/asan_interface.h>

#include <array>
#include <new>

namespace ItemPool {

namespace {

constexpr std::size_t Granule = 16;
constexpr std::size_t SizeClasses = LargestPooledSize / Granule;

struct TFreeBlock
{
    TFreeBlock *Next;
};

// The blocks of one size class are the size rounded up to the granule.
std::size_t SizeClassOf(std::size_t size)
{
    return size == 0 ? 0 : (size - 1) / Granule;
}

std::size_t BlockSize(std::size_t sizeClass)
{
    return (sizeClass + 1) * Granule;
}

// The thread's kept blocks. Trivially destructible, so that it stays usable to the
// thread's very end; the blocks go back to the heap through TGiveBackAtThreadEnd.
struct TKeptBlocks
{
    std::array<TFreeBlock *, SizeClasses> Heads{};
    std::size_t Count = 0;
    bool Closed = false; // the thread is ending: blocks freed now go to the heap
};

thread_local constinit TKeptBlocks Kept;

// A kept block is poisoned for the address sanitizer until it is taken again, so that
// a use of a freed node is still caught.
void Poison(TFreeBlock *block, std::size_t sizeClass)
{
    ASAN_POISON_MEMORY_REGION(block, BlockSize(sizeClass));
}

void Unpoison(TFreeBlock *block, std::size_t sizeClass)
{
    ASAN_UNPOISON_MEMORY_REGION(block, BlockSize(sizeClass));
}

TFreeBlock *Pop(std::size_t sizeClass)
{
    TFreeBlock *block = Kept.Heads[sizeClass];
    if (!block)
        return nullptr;
    Unpoison(block, sizeClass);
    Kept.Heads[sizeClass] = block->Next;
    --Kept.Count;
    return block;
}

struct TGiveBackAtThreadEnd
{
    void Arm() {}
    ~TGiveBackAtThreadEnd()
    {
        Kept.Closed = true;
        for (std::size_t sizeClass = 0; sizeClass < SizeClasses; ++sizeClass)
            while (TFreeBlock *block = Pop(sizeClass))
                ::operator delete(block);
    }
};

thread_local TGiveBackAtThreadEnd GiveBackAtThreadEnd;

} // namespace

void *Allocate(std::size_t size)
{
    if (size > LargestPooledSize)
        return ::operator new(size);
    const std::size_t sizeClass = SizeClassOf(size);
    if (TFreeBlock *block = Pop(sizeClass))
        return block;
    return ::operator new(BlockSize(sizeClass));
}

void Release(void *block, std::size_t size) noexcept
{
    if (!block)
        return;
    if (size > LargestPooledSize || Kept.Closed || Kept.Count >= MaxKeptBlocks) {
        ::operator delete(block);
        return;
    }
    GiveBackAtThreadEnd.Arm();
    const std::size_t sizeClass = SizeClassOf(size);
    auto *freed = static_cast<TFreeBlock *>(block);
    freed->Next = Kept.Heads[sizeClass];
    Kept.Heads[sizeClass] = freed;
    ++Kept.Count;
    Poison(freed, sizeClass);
}

} // namespace ItemPool
