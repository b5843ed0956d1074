#include "features/document_tools/text/services/pinyin_readings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

using namespace tolvane;

namespace {

// The pages of the file mapping holding `address` that this process wrote and so holds copies of
// ("Anonymous" in /proc/self/smaps), in kB. Dirty pages alone would not tell: a just-linked
// program's pages are dirty in the page cache until written back.
std::optional<long> writtenKbAround(const void* address)
{
    std::ifstream smaps("/proc/self/smaps");
    const auto wanted = reinterpret_cast<std::uintptr_t>(address);
    bool inside = false;
    std::string line;
    while (std::getline(smaps, line)) {
        std::uintptr_t from = 0;
        std::uintptr_t to = 0;
        char dash = 0;
        std::istringstream fields(line);
        // A mapping's first line starts with its address range, "from-to", in hex.
        if (fields >> std::hex >> from >> dash >> to && dash == '-') {
            inside = from <= wanted && wanted < to;
        } else if (inside && line.rfind("Anonymous:", 0) == 0) {
            return std::stol(line.substr(line.find(':') + 1));
        }
    }
    return std::nullopt;
}

}  // namespace

// A table of pointers lands among the data the loader relocates, and every start then writes
// (and keeps) all of its pages; a table of plain values stays in the program's read-only pages,
// read from the file only when the pinyin tool first asks.
TEST(PinyinReadings, TableIsNeverWrittenByTheLoader)
{
    const std::optional<long> written = writtenKbAround(&kPinyinReadings[kPinyinReadingCount / 2]);
    ASSERT_TRUE(written.has_value()) << "no mapping holds the table";
    EXPECT_EQ(*written, 0) << "kB written in the table's mapping";
}
