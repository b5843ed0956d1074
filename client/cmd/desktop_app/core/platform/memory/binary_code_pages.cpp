/*
 * Gives the kernel back the whole pages of the read-only segments of loaded binaries.
 * releaseBinaryCodePages() stops at once under a tracer; otherwise dl_iterate_phdr calls
 * releaseBinary for one binary after another, which collects the PT_LOAD segments and releases
 * what readOnlySegmentPages() makes of them. The Release struct carries the page size and vdso
 * address in and the byte total out. Off Linux nothing is released.
 */
#include "core/platform/memory/binary_code_pages.h"

#if defined(__linux__)
#include <elf.h>
#include <link.h>
#include <sys/auxv.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#endif

namespace tolvane {

std::vector<MemoryPageRange> readOnlySegmentPages(const std::vector<LoadSegment>& segments, std::uintptr_t loadBias,
    std::size_t pageSize)
{
    std::vector<MemoryPageRange> ranges;
    for (const LoadSegment& segment : segments) {
        if (segment.writable || segment.size == 0) {
            continue;
        }
        // With bias 0x10000, address 0x1200, size 0x3000 and 0x1000-byte pages, the segment spans
        // 0x11200 to 0x14200, and the range kept is 0x2000 bytes from 0x12000.
        const std::uintptr_t begin = loadBias + segment.address;
        if (const auto pages = wholePagesWithin(begin, begin + segment.size, pageSize)) {
            ranges.push_back(*pages);
        }
    }
    return ranges;
}

#if defined(__linux__)

namespace {

struct Release {
    std::size_t pageSize = 0;
    std::uintptr_t vdso = 0;
    std::size_t released = 0;
};

bool hasTextRelocations(const dl_phdr_info& binary)
{
    for (ElfW(Half) i = 0; i < binary.dlpi_phnum; ++i) {
        const ElfW(Phdr)& header = binary.dlpi_phdr[i];
        if (header.p_type != PT_DYNAMIC) {
            continue;
        }
        // Read from the mapped image, not the file; the list has no count here and ends at its
        // DT_NULL entry.
        const auto* entry = reinterpret_cast<const ElfW(Dyn)*>(binary.dlpi_addr + header.p_vaddr);
        for (; entry->d_tag != DT_NULL; ++entry) {
            if (marksTextRelocations(entry->d_tag, entry->d_un.d_val)) {
                return true;
            }
        }
    }
    return false;
}

// Runs under the loader's lock: no binary is unloaded while its pages are released, so every
// range still belongs to the segment it was computed from.
int releaseBinary(dl_phdr_info* binary, std::size_t, void* data)
{
    auto& release = *static_cast<Release*>(data);
    std::vector<LoadSegment> segments;
    for (ElfW(Half) i = 0; i < binary->dlpi_phnum; ++i) {
        const ElfW(Phdr)& header = binary->dlpi_phdr[i];
        if (header.p_type != PT_LOAD) {
            continue;
        }
        // The kernel's own shared object is no file to give pages back to.
        if (binary->dlpi_addr + header.p_vaddr / release.pageSize * release.pageSize == release.vdso) {
            // Zero lets dl_iterate_phdr go on to the next binary; any other value would end the
            // walk.
            return 0;
        }
        // The file size is used, not the memory size: bytes past it are zero fill with no file
        // content behind them.
        segments.push_back({header.p_vaddr, header.p_filesz, (header.p_flags & PF_W) != 0});
    }
    // Pages the loader patched are private copies. Dropping them would bring back the file's
    // unpatched bytes, with wrong addresses in the code.
    if (hasTextRelocations(*binary)) {
        return 0;
    }
    for (const MemoryPageRange& range : readOnlySegmentPages(segments, binary->dlpi_addr, release.pageSize)) {
        // MADV_DONTNEED drops the pages but keeps the mapping, so the next read faults them in
        // from the file. A range that fails is left out of the total and the rest are still tried.
        if (madvise(reinterpret_cast<void*>(range.start), range.length, MADV_DONTNEED) == 0) {
            release.released += range.length;
        }
    }
    return 0;
}

// A debugger's breakpoints are written into the code pages; releasing them would drop those.
bool isTraced()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("TracerPid:", 0) == 0) {
            // "TracerPid:" is 10 characters long, and strtol skips the blank after it. A value of
            // 0 means no tracer.
            return std::strtol(line.c_str() + 10, nullptr, 10) != 0;
        }
    }
    return false;
}

}  // namespace

std::size_t releaseBinaryCodePages()
{
    if (isTraced()) {
        return 0;
    }
    Release release;
    release.pageSize = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    release.vdso = static_cast<std::uintptr_t>(getauxval(AT_SYSINFO_EHDR));
    dl_iterate_phdr(releaseBinary, &release);
    return release.released;
}

#else

std::size_t releaseBinaryCodePages()
{
    return 0;
}

#endif

}  // namespace tolvane
