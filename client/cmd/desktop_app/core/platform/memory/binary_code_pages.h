#pragma once

// The code, constants and unwind tables of every loaded binary (the app's libraries, Qt's, the
// system's) that the start read. Once start-up has settled most of those pages are not read again,
// yet they stay mapped, and counted in the app's memory, for the life of the process. Releasing
// them gives the kernel its copies back; what the running app still uses maps back in on its next
// read (from the page cache, without reading the disk).
//
//   QtConcurrent::run([] { releaseBinaryCodePages(); });   // once start-up has settled

#include "core/platform/memory/startup_pages.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tolvane {

struct LoadSegment {
    std::uint64_t address = 0;  // as linked
    std::uint64_t size = 0;     // bytes the file gives the segment
    bool writable = false;
};

// The whole pages of the binary's read-only segments, at their address in memory. A writable
// segment's pages may hold what the loader or the process wrote, which releasing would lose; a
// page only partly inside a read-only segment is kept.
std::vector<MemoryPageRange> readOnlySegmentPages(const std::vector<LoadSegment>& segments, std::uintptr_t loadBias,
    std::size_t pageSize);

// Releases those pages of every loaded binary without text relocations. Returns the size of the
// ranges given back, resident or not; 0 where the platform does not allow it, or while a debugger
// is attached.
std::size_t releaseBinaryCodePages();

}  // namespace tolvane
