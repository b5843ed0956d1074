#include "core/platform/memory/binary_code_pages.h"
#include "tests/core/platform/memory_page.h"

#include <gtest/gtest.h>

#include <QString>

#include <chrono>

namespace tolvane {
namespace {

using test::kPage;

TEST(BinaryCodePages, OnlyWholePagesOfReadOnlySegmentsAreReleased)
{
    struct Case {
        const char* what;
        LoadSegment segment;
        std::vector<MemoryPageRange> expected;
    };
    const Case cases[] = {
        {"code over several pages keeps the pages it shares", {0x1100, 0x3000}, {{0x102000, 0x2000}}},
        {"page-aligned constants go whole", {0x4000, 0x2000}, {{0x104000, 0x2000}}},
        {"a segment within one page releases nothing", {0x5010, 0x800}, {}},
        {"a writable segment stays", {0x8000, 0x10000, true}, {}},
        {"an empty segment stays", {0x20000, 0}, {}},
    };
    for (const Case& c : cases) {
        const std::vector<MemoryPageRange> ranges = readOnlySegmentPages({c.segment}, 0x100000, kPage);
        EXPECT_EQ(ranges, c.expected) << c.what;
    }
}

// Written by the loader (relocated pointers) and by the test: both must survive a release.
const char* const kRelocatedNames[] = {"first", "second"};
int writtenCounter = 0;

TEST(BinaryCodePages, TheRunningProcessGivesBackItsCodeAndKeepsWhatWasWritten)
{
    writtenCounter = 41;
    const QString before = QString::number(writtenCounter + 1);
    EXPECT_GT(releaseBinaryCodePages(), 0u);
    // Code and constants map back in when run; written pages kept what was written.
    EXPECT_EQ(writtenCounter, 41);
    volatile int second = 1;  // read from memory, not folded by the compiler
    EXPECT_STREQ(kRelocatedNames[second], "second");
    EXPECT_EQ(QString::number(writtenCounter + 1), before);
    EXPECT_GT(std::chrono::steady_clock::now().time_since_epoch().count(), 0);
    EXPECT_GT(releaseBinaryCodePages(), 0u);
}

}  // namespace
}  // namespace tolvane
