#pragma once

// Pages of the app's own binary that only its start reads: the loader's relocation tables, the
// static initialisers and the protocol descriptors they register. Once the app runs they would
// stay mapped (and counted in its memory) for the life of the process; releasing them gives the
// kernel its copies back. They are clean pages of the file, so a later read simply maps them again.
//
//   QtConcurrent::run([] { releaseStartupOnlyPages(); });   // after start-up, off the UI thread

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tolvane {

struct BinarySection {
    std::string name;
    std::uint64_t address = 0;  // as linked
    std::uint64_t size = 0;
    bool writable = false;
};

struct MemoryPageRange {
    std::uintptr_t start = 0;
    std::size_t length = 0;

    bool operator==(const MemoryPageRange&) const = default;
};

// The whole pages inside [begin, end), if any: a page only partly inside may hold other data.
std::optional<MemoryPageRange> wholePagesWithin(std::uintptr_t begin, std::uintptr_t end, std::size_t pageSize);

// The whole pages inside the start-up-only sections, at their address in memory (load bias
// added); a page shared with another section is kept, and so is every writable section's (its
// pages may hold what the process wrote, which releasing would lose).
std::vector<MemoryPageRange> startupOnlyPageRanges(const std::vector<BinarySection>& sections, std::uintptr_t loadBias,
    std::size_t pageSize);

struct BinaryLayout {
    std::vector<BinarySection> sections;
    bool textRelocations = false;  // the loader wrote into the code: its pages are no longer the file's
};

// Whether an entry of a binary's dynamic section says the loader writes into its code (an ELF
// DT_TEXTREL entry or the DF_TEXTREL flag). Linux only.
bool marksTextRelocations(std::int64_t tag, std::uint64_t value);

// The section headers of an ELF file; no sections when it cannot be read as one.
BinaryLayout readBinaryLayout(const std::string& path);

// Releases those pages of the binary this code is linked into. Returns the size of the ranges
// given back, resident or not; 0 where the platform or the binary does not allow it.
std::size_t releaseStartupOnlyPages();

}  // namespace tolvane
