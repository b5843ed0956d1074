/*
 * Replaces the program's global new and delete so that freed blocks can be kept and overwritten
 * while a ScribbledFrees lives. giveBack either frees a block at once or fills it and pushes it
 * onto a lock-free list threaded through the blocks themselves, so holding one needs no
 * allocation. The last ScribbledFrees to end takes the whole list and frees it.
 */
#include "testing/freed_memory/scribbled_frees.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>

namespace tolvane::testing {

namespace {

// Counts the living ScribbledFrees, so they may nest or overlap.
std::atomic<int> scribbling{0};
// The held blocks, each linked to the next by its first word.
std::atomic<void*> held{nullptr};

void* allocate(std::size_t size)
{
    // malloc(0) may return null, which would be mistaken for running out of memory, so an empty
    // request asks for one byte.
    if (void* block = std::malloc(size == 0 ? 1 : size)) {
        return block;
    }
    throw std::bad_alloc();
}

void giveBack(void* block) noexcept
{
    if (block == nullptr) {
        return;
    }
    if (scribbling.load(std::memory_order_acquire) == 0) {
        std::free(block);
        return;
    }
    // Fills the usable size, which can exceed what was asked for, so no old byte stays behind at
    // the end.
    std::memset(block, ScribbledFrees::kPattern, malloc_usable_size(block));
    void* next = held.load(std::memory_order_relaxed);
    // A failed exchange reloads next with the current head, so the link has to be written again on
    // each try.
    do {
        *static_cast<void**>(block) = next;
    } while (!held.compare_exchange_weak(next, block, std::memory_order_release, std::memory_order_relaxed));
}

}  // namespace

ScribbledFrees::ScribbledFrees()
{
    scribbling.fetch_add(1, std::memory_order_acq_rel);
}

ScribbledFrees::~ScribbledFrees()
{
    // fetch_sub returns the count before the subtraction: 2 means another one is still alive and
    // the blocks stay held.
    if (scribbling.fetch_sub(1, std::memory_order_acq_rel) != 1) {
        return;
    }
    for (void* block = held.exchange(nullptr, std::memory_order_acquire); block != nullptr;) {
        // The link lies inside the block, so it is read before the block is freed.
        void* next = *static_cast<void**>(block);
        std::free(block);
        block = next;
    }
}

}  // namespace tolvane::testing

// The program's own `new` and `delete`, on malloc and free, so that every block given back passes
// through the scribbling above (the aligned forms keep the library's own pair).
void* operator new(std::size_t size)
{
    return tolvane::testing::allocate(size);
}
void* operator new[](std::size_t size)
{
    return tolvane::testing::allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return std::malloc(size == 0 ? 1 : size);
}
void operator delete(void* block) noexcept
{
    tolvane::testing::giveBack(block);
}
void operator delete[](void* block) noexcept
{
    tolvane::testing::giveBack(block);
}
void operator delete(void* block, std::size_t) noexcept
{
    tolvane::testing::giveBack(block);
}
void operator delete[](void* block, std::size_t) noexcept
{
    tolvane::testing::giveBack(block);
}
void operator delete(void* block, const std::nothrow_t&) noexcept
{
    tolvane::testing::giveBack(block);
}
void operator delete[](void* block, const std::nothrow_t&) noexcept
{
    tolvane::testing::giveBack(block);
}
