/*
 * Releases the pages of this code's own binary that only start-up reads. releaseStartupOnlyPages()
 * finds the binary in memory, reads its section headers from the file with readBinaryLayout(), and
 * gives up if the loader wrote into the code. Otherwise startupOnlyPageRanges() picks sections by
 * name and wholePagesWithin() rounds them inward to page bounds before madvise drops them. The
 * rounding and the text relocation test also serve binary_code_pages.cpp.
 */
#include "core/platform/memory/startup_pages.h"

#include <array>
#include <fstream>
#include <string_view>

#if defined(__linux__)
#include <dlfcn.h>
#include <elf.h>
#include <link.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace tolvane {

namespace {

constexpr std::array<std::string_view, 4> kStartupOnlySections = {
    ".rela.dyn",       // relocations, applied by the loader before any code runs
    ".relr.dyn",       // the packed relative ones
    ".text.startup",   // static initialisers, each run once
    "protodesc_cold",  // protocol descriptors, indexed at registration and read again only on demand
};

bool isStartupOnly(const std::string& name)
{
    for (const std::string_view section : kStartupOnlySections) {
        if (name == section) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::optional<MemoryPageRange> wholePagesWithin(std::uintptr_t begin, std::uintptr_t end, std::size_t pageSize)
{
    // The start is rounded up and the end down. With 4096-byte pages, 5000 to 13000 becomes 8192
    // to 12288, one page.
    const std::uintptr_t first = (begin + pageSize - 1) / pageSize * pageSize;
    const std::uintptr_t last = end / pageSize * pageSize;
    // A span inside one page can put last below first: 5000 to 8000 gives 8192 and 4096. Testing
    // before the subtraction keeps the unsigned length from wrapping.
    if (last <= first) {
        return std::nullopt;
    }
    return MemoryPageRange{first, last - first};
}

std::vector<MemoryPageRange> startupOnlyPageRanges(const std::vector<BinarySection>& sections, std::uintptr_t loadBias,
    std::size_t pageSize)
{
    std::vector<MemoryPageRange> ranges;
    for (const BinarySection& section : sections) {
        // An address of 0 marks a section that is not loaded, so there is nothing in memory to
        // release.
        if (!isStartupOnly(section.name) || section.address == 0 || section.writable) {
            continue;
        }
        const std::uintptr_t begin = loadBias + section.address;
        if (const auto pages = wholePagesWithin(begin, begin + section.size, pageSize)) {
            ranges.push_back(*pages);
        }
    }
    return ranges;
}

#if defined(__linux__)

namespace {

template <typename T>
bool readAt(std::ifstream& file, std::uint64_t offset, T* into, std::size_t count)
{
    file.seekg(static_cast<std::streamoff>(offset));
    // A short read counts as failure and leaves the stream failed, so later reads on it fail as
    // well.
    return static_cast<bool>(file.read(reinterpret_cast<char*>(into), static_cast<std::streamsize>(count * sizeof(T))));
}

bool dynamicSectionHasTextRelocations(std::ifstream& file, const Elf64_Shdr& dynamic)
{
    std::vector<Elf64_Dyn> entries(dynamic.sh_size / sizeof(Elf64_Dyn));
    if (!readAt(file, dynamic.sh_offset, entries.data(), entries.size())) {
        // An unreadable dynamic section counts as having text relocations, so the caller releases
        // nothing.
        return true;
    }
    for (const Elf64_Dyn& entry : entries) {
        if (marksTextRelocations(entry.d_tag, entry.d_un.d_val)) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool marksTextRelocations(std::int64_t tag, std::uint64_t value)
{
    // DT_TEXTREL counts by its mere presence, while DT_FLAGS is a bit set in which only DF_TEXTREL
    // matters.
    return tag == DT_TEXTREL || (tag == DT_FLAGS && (value & DF_TEXTREL) != 0);
}

BinaryLayout readBinaryLayout(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    Elf64_Ehdr header{};
    // The header entry size must equal Elf64_Shdr because the table is read straight into an array
    // of it. The last test keeps the name table's index inside that array and also refuses a file
    // with no section headers.
    if (!readAt(file, 0, &header, 1) || std::string_view(reinterpret_cast<const char*>(header.e_ident), SELFMAG) != ELFMAG ||
        header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_shentsize != sizeof(Elf64_Shdr) ||
        header.e_shstrndx >= header.e_shnum) {
        return {};
    }
    std::vector<Elf64_Shdr> headers(header.e_shnum);
    if (!readAt(file, header.e_shoff, headers.data(), headers.size())) {
        return {};
    }
    const Elf64_Shdr& names = headers[header.e_shstrndx];
    std::string table(names.sh_size, '\0');
    if (!readAt(file, names.sh_offset, table.data(), table.size())) {
        return {};
    }
    BinaryLayout layout;
    for (const Elf64_Shdr& section : headers) {
        if (section.sh_type == SHT_DYNAMIC && dynamicSectionHasTextRelocations(file, section)) {
            layout.textRelocations = true;
        }
        // sh_name is an offset into the name table, and the name runs to the next zero byte; the
        // string's own terminator ends the last one. A section whose offset lies past the table is
        // skipped.
        if (section.sh_name < table.size()) {
            layout.sections.push_back({std::string(table.c_str() + section.sh_name), section.sh_addr, section.sh_size,
                (section.sh_flags & SHF_WRITE) != 0});
        }
    }
    return layout;
}

std::size_t releaseStartupOnlyPages()
{
    Dl_info info{};
    link_map* map = nullptr;
    // Looking up this function's own address finds the binary it is linked into, be that a library
    // or the main program. The link map gives its path and its load bias.
    if (dladdr1(reinterpret_cast<void*>(&releaseStartupOnlyPages), &info, reinterpret_cast<void**>(&map),
            RTLD_DL_LINKMAP) == 0 || map == nullptr) {
        return 0;
    }
    // The main program's map has no name of its own.
    const std::string path = map->l_name != nullptr && map->l_name[0] != '\0' ? map->l_name : "/proc/self/exe";
    const auto pageSize = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    const BinaryLayout layout = readBinaryLayout(path);
    // A file that could not be read as ELF passes this test, but its layout has no sections, so
    // the loop finds no range and the result is 0.
    if (layout.textRelocations) {
        return 0;
    }
    std::size_t released = 0;
    for (const MemoryPageRange& range : startupOnlyPageRanges(layout.sections, map->l_addr, pageSize)) {
        if (madvise(reinterpret_cast<void*>(range.start), range.length, MADV_DONTNEED) == 0) {
            released += range.length;
        }
    }
    return released;
}

#else

BinaryLayout readBinaryLayout(const std::string&)
{
    return {};
}

std::size_t releaseStartupOnlyPages()
{
    return 0;
}

#endif

}  // namespace tolvane
