/*
 * Checks which memory pages count as needed only at startup, and that a running process can
 * release them. The first test feeds made-up sections to the range rules; the second works on the
 * test's own executable.
 */
#include "core/platform/memory/startup_pages.h"
#include "tests/core/platform/memory_page.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

namespace tolvane {
namespace {

using test::kPage;

TEST(StartupPages, OnlyWholePagesOfTheStartupOnlySectionsAreReleased)
{
    struct Case {
        const char* what;
        BinarySection section;
        std::vector<MemoryPageRange> expected;
    };
    // Starts round up to a page and ends round down. The first case spans 0x101100 to 0x104100,
    // which leaves 0x102000 to 0x104000, a length of 0x2000. The section at 0x5010 ends at 0x5810,
    // so no whole page is left.
    const Case cases[] = {
        {"relocations over several pages keep the pages they share", {".rela.dyn", 0x1100, 0x3000},
            {{0x102000, 0x2000}}},
        {"page-aligned initialisers go whole", {".text.startup", 0x4000, 0x2000}, {{0x104000, 0x2000}}},
        {"a section within one page releases nothing", {".relr.dyn", 0x5010, 0x800}, {}},
        {"other sections stay", {".text", 0x8000, 0x10000}, {}},
        {"a writable section stays", {"protodesc_cold", 0x20000, 0x4000, true}, {}},
        {"an unplaced section stays", {"protodesc_cold", 0, 0x4000}, {}},
    };
    for (const Case& c : cases) {
        const std::vector<MemoryPageRange> ranges = startupOnlyPageRanges({c.section}, 0x100000, kPage);
        EXPECT_EQ(ranges, c.expected) << c.what;
    }
}

TEST(StartupPages, TheRunningBinaryGivesBackItsStartupPagesAndKeepsWorking)
{
    const BinaryLayout layout = readBinaryLayout(QCoreApplication::applicationFilePath().toStdString());
    ASSERT_FALSE(layout.sections.empty());
    // Text relocations patch code pages in memory, so such pages could not be restored by reading
    // the file again.
    EXPECT_FALSE(layout.textRelocations);
    EXPECT_GT(releaseStartupOnlyPages(), 0u);
    // Released twice is released again: the pages are the file's and map back when read.
    EXPECT_GT(releaseStartupOnlyPages(), 0u);
    EXPECT_TRUE(readBinaryLayout("/nonexistent/binary").sections.empty());
}

}  // namespace
}  // namespace tolvane
