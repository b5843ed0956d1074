#include "testing/freed_memory/scribbled_frees.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>

#include <malloc.h>

#if defined(__SANITIZE_ADDRESS__)
#define TOLVANE_FREES_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TOLVANE_FREES_CHECKED 1
#endif
#endif

namespace tolvane::test {

namespace {

std::atomic<int> scribbling = 0;
// The blocks deleted while scribbling, linked through their first word: they stay out of the
// allocator until the last ScribbledFrees goes, so no new object takes their place meanwhile.
std::atomic<void*> held = nullptr;

void hold(void* block)
{
    std::memset(block, 0x5a, malloc_usable_size(block));
    void* next = held.load(std::memory_order_relaxed);
    do {
        *static_cast<void**>(block) = next;
    } while (!held.compare_exchange_weak(next, block, std::memory_order_release, std::memory_order_relaxed));
}

void releaseHeld()
{
    void* block = held.exchange(nullptr, std::memory_order_acquire);
    while (block != nullptr) {
        void* next = *static_cast<void**>(block);
        std::free(block);
        block = next;
    }
}

} // namespace

ScribbledFrees::ScribbledFrees()
{
    ++scribbling;
}

ScribbledFrees::~ScribbledFrees()
{
    if (--scribbling == 0) {
        releaseHeld();
    }
}

} // namespace tolvane::test

#if !defined(TOLVANE_FREES_CHECKED)

// The program's one operator delete while this library is linked; outside a ScribbledFrees it
// frees as the default one does.
void operator delete(void* block) noexcept
{
    if (block == nullptr) {
        return;
    }
    if (tolvane::test::scribbling.load(std::memory_order_relaxed) > 0) {
        tolvane::test::hold(block);
        return;
    }
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept
{
    ::operator delete(block);
}

#endif
