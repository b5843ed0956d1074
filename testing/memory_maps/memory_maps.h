#pragma once

// What the process has mapped, read from Linux's /proc/self/maps. A block the heap hands out
// begins past its allocator's header, never on a page's first byte; a block mapped on its own
// begins a page. So a picture whose pixels begin a page that is mapped holds a mapping of its own,
// and once it is freed, nothing is mapped there any more.
//
//   EXPECT_TRUE(test::beginsAMappedPage(picture.constBits()));
//   const void* pixels = picture.constBits();
//   picture = QImage();
//   EXPECT_FALSE(test::isMapped(pixels));

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

namespace tolvane::test {

// Whether the blocks the process allocates come from glibc's arenas, which isOnTheMainHeap reads:
// under AddressSanitizer its own allocator serves every thread, and "[heap]" holds none of them.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kHeapIsGlibcs = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kHeapIsGlibcs = false;
#else
inline constexpr bool kHeapIsGlibcs = true;
#endif
#else
inline constexpr bool kHeapIsGlibcs = true;
#endif

// Whether a mapping of the process holds `address`.
inline bool isMapped(const void* address)
{
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        std::istringstream range(line);
        std::uintptr_t from = 0;
        std::uintptr_t to = 0;
        char dash = 0;
        range >> std::hex >> from >> dash >> to;
        if (at >= from && at < to) {
            return true;
        }
    }
    return false;
}

// Whether `address` lies in the heap the process's main thread allocates from (glibc's main
// arena, which grows the program's data segment, "[heap]"): a block another thread allocated lies
// in that thread's arena, mapped apart from it.
inline bool isOnTheMainHeap(const void* address)
{
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        std::istringstream range(line);
        std::uintptr_t from = 0;
        std::uintptr_t to = 0;
        char dash = 0;
        range >> std::hex >> from >> dash >> to;
        if (at >= from && at < to) {
            return line.ends_with("[heap]");
        }
    }
    return false;
}

inline bool beginsAMappedPage(const void* address)
{
    const auto page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    return reinterpret_cast<std::uintptr_t>(address) % page == 0 && isMapped(address);
}

}  // namespace tolvane::test
