// The library's start-up functions must stay packed together: spread over its text, every one of
// them costs the start a 64 KB read of code it does not run.
#include <gtest/gtest.h>

#include <elf.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

struct FunctionSymbol {
    std::string name;
    std::uint64_t address = 0;
    std::uint64_t size = 0;
};

std::vector<char> readFile(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The functions in the library's full symbol table (.symtab, local names included).
std::vector<FunctionSymbol> functionsOf(const std::vector<char>& image)
{
    std::vector<FunctionSymbol> functions;
    if (image.size() < sizeof(Elf64_Ehdr)) {
        return functions;
    }
    Elf64_Ehdr header;
    std::memcpy(&header, image.data(), sizeof header);
    const auto section = [&](std::size_t index) {
        Elf64_Shdr shdr;
        std::memcpy(&shdr, image.data() + header.e_shoff + index * sizeof(Elf64_Shdr), sizeof shdr);
        return shdr;
    };
    for (std::size_t i = 0; i < header.e_shnum; ++i) {
        const Elf64_Shdr table = section(i);
        if (table.sh_type != SHT_SYMTAB) {
            continue;
        }
        const Elf64_Shdr strings = section(table.sh_link);
        for (std::uint64_t offset = 0; offset + sizeof(Elf64_Sym) <= table.sh_size; offset += sizeof(Elf64_Sym)) {
            Elf64_Sym symbol;
            std::memcpy(&symbol, image.data() + table.sh_offset + offset, sizeof symbol);
            if (ELF64_ST_TYPE(symbol.st_info) == STT_FUNC && symbol.st_value != 0 && symbol.st_size != 0) {
                functions.push_back({image.data() + strings.sh_offset + symbol.st_name, symbol.st_value, symbol.st_size});
            }
        }
    }
    return functions;
}

TEST(StartupLayout, TheRecordedStartupFunctionsLieTogether)
{
    std::unordered_set<std::string> listed;
    std::ifstream list(TOLVANE_STARTUP_FUNCTIONS);
    for (std::string line; std::getline(list, line);) {
        if (!line.empty()) {
            listed.insert(line);
        }
    }
    ASSERT_GT(listed.size(), 100u);

    const std::vector<FunctionSymbol> functions = functionsOf(readFile(TOLVANE_APP_LIBRARY));
    ASSERT_FALSE(functions.empty()) << "no symbol table in " << TOLVANE_APP_LIBRARY;
    // The kernel maps code in 64 KB windows: count the windows the start-up functions fall in.
    constexpr std::uint64_t kWindow = 64 * 1024;
    std::unordered_set<std::uint64_t> windows;
    std::uint64_t bytes = 0;
    std::unordered_set<std::string> found;
    for (const FunctionSymbol& function : functions) {
        if (listed.contains(function.name)) {
            found.insert(function.name);
            bytes += function.size;
            for (std::uint64_t w = function.address / kWindow; w <= (function.address + function.size - 1) / kWindow; ++w) {
                windows.insert(w);
            }
        }
    }
    // A list a little older than the code still names most of what the start runs.
    EXPECT_GT(found.size(), listed.size() * 9 / 10);
    // Packed, they fill about as many windows as their size needs (a few more where the compiler
    // put some among the static initialisers); laid out as compiled, one window each.
    const std::uint64_t needed = bytes / kWindow + 1;
    EXPECT_LE(windows.size(), needed * 3 / 2 + 8)
        << bytes << " bytes of start-up code fall in " << windows.size() << " windows of 64 KB";
}

}  // namespace
