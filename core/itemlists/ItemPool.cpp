#include "core/itemlists/ItemPool.h"
#include "core/itemlists/ItemPoolCount.h"

#include <sanitizer/asan_interface.h>

#include <array>
#include <cstring>
#include <new>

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

// A kept block holds the next kept block of its size class in its last word. The rest
// is poisoned for the address sanitizer until the block is taken again, so that a use of
// a freed node (its first word is the class's table) is still caught; the link stays
// readable, so that the leak checker, which does not look into poisoned memory, follows
// the chain to every kept block.
constexpr std::size_t LinkSize = sizeof(void *);

void *LinkAddress(void *block, std::size_t sizeClass)
{
    return static_cast<char *>(block) + BlockSize(sizeClass) - LinkSize;
}

void *NextOf(void *block, std::size_t sizeClass)
{
    void *next = nullptr;
    std::memcpy(&next, LinkAddress(block, sizeClass), LinkSize);
    return next;
}

void SetNext(void *block, std::size_t sizeClass, void *next)
{
    std::memcpy(LinkAddress(block, sizeClass), &next, LinkSize);
}

void Poison(void *block, std::size_t sizeClass)
{
    ASAN_POISON_MEMORY_REGION(block, BlockSize(sizeClass) - LinkSize);
}

void Unpoison(void *block, std::size_t sizeClass)
{
    ASAN_UNPOISON_MEMORY_REGION(block, BlockSize(sizeClass) - LinkSize);
}

// The thread's kept blocks, a chain per size class. Plain data, so that the thread
// reaches it without a check of its construction; TGiveBack hands the blocks to the
// heap when the thread ends.
struct TKeptBlocks
{
    std::array<void *, SizeClasses> Chains{};
    std::size_t Count = 0;
    bool GivesBackAtEnd = false;
    bool Ending = false; // the thread is ending and its kept blocks are gone
};

thread_local constinit TKeptBlocks Kept;

void FreeKeptBlocks() noexcept
{
    for (std::size_t sizeClass = 0; sizeClass < SizeClasses; ++sizeClass)
        while (void *block = Kept.Chains[sizeClass]) {
            Kept.Chains[sizeClass] = NextOf(block, sizeClass);
            Unpoison(block, sizeClass);
            ::operator delete(block);
        }
    Kept.Count = 0;
}

void GiveBackKeptBlocks()
{
    Kept.Ending = true;
    FreeKeptBlocks();
}

// Made on the thread's first kept block; its end gives the blocks back.
struct TGiveBack
{
    ~TGiveBack() { GiveBackKeptBlocks(); }
};

void *Take(std::size_t sizeClass)
{
    void *block = Kept.Chains[sizeClass];
    if (!block)
        return nullptr;
    Kept.Chains[sizeClass] = NextOf(block, sizeClass);
    Unpoison(block, sizeClass);
    --Kept.Count;
    return block;
}

bool Keep(void *block, std::size_t sizeClass) noexcept
{
    if (Kept.Count >= MaxKeptBlocks || Kept.Ending)
        return false;
    if (!Kept.GivesBackAtEnd) {
        thread_local TGiveBack giveBack;
        Kept.GivesBackAtEnd = true;
    }
    SetNext(block, sizeClass, Kept.Chains[sizeClass]);
    Kept.Chains[sizeClass] = block;
    ++Kept.Count;
    Poison(block, sizeClass);
    return true;
}

} // namespace

void *Allocate(std::size_t size)
{
    if (size > LargestPooledSize)
        return ::operator new(size);
    const std::size_t sizeClass = SizeClassOf(size);
    if (void *block = Take(sizeClass))
        return block;
    return ::operator new(BlockSize(sizeClass));
}

void Release(void *block, std::size_t size) noexcept
{
    if (!block)
        return;
    if (size > LargestPooledSize || !Keep(block, SizeClassOf(size)))
        ::operator delete(block);
}

std::size_t KeptBlockCount() noexcept
{
    return Kept.Count;
}

#ifdef ZER_FUZZ_BUILD
void FreeKeptBlocksNow() noexcept
{
    FreeKeptBlocks();
}
#endif

} // namespace ItemPool
