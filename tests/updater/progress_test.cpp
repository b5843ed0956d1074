/*
 * Checks the progress lines written to a file descriptor and the rules for when a download reader
 * reports. The reader calls its reporter once on construction, then holds back quick small reads
 * until the total or the end of input is reached.
 */
#include "internal/progress/progress.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

namespace updater {
namespace {

TEST(UpdaterProgressTest, JsonLinesWritesOneCompactVersionedLine)
{
    int fds[2];
    ASSERT_EQ(::pipe2(fds, O_CLOEXEC), 0);
    Reporter report = jsonLines(fds[1]);
    report(Event{"downloading", 1048576, 7340032});
    emitStage(report, "verifying");
    ::close(fds[1]);
    // Zero filled and read one byte short, so the text stays NUL-terminated for the string
    // comparison.
    char buf[256] = {};
    ASSERT_GT(::read(fds[0], buf, sizeof buf - 1), 0);
    ::close(fds[0]);
    EXPECT_STREQ(buf, "UPDATER_PROGRESS_V1 {\"stage\":\"downloading\",\"received\":1048576,\"total\":7340032}\n"
                      "UPDATER_PROGRESS_V1 {\"stage\":\"verifying\",\"received\":0,\"total\":0}\n");
}

TEST(UpdaterProgressTest, ReaderReportsAtStartAtTheEndAndNeverPastTheTotal)
{
    std::vector<Event> events;
    ProgressReader reader(40, 100, [&](const Event& e) { events.push_back(e); });
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].received, 40);
    for (int i = 0; i < 50; ++i)
        reader.onRead(1);  // quick small reads: no report until the total is reached
    EXPECT_EQ(events.size(), 1u);
    // 40 + 50 + 15 is 105, but the report is capped at the total of 100.
    reader.onRead(15);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].received, 100);
    EXPECT_EQ(events[1].total, 100);
    EXPECT_EQ(events[1].stage, "downloading");
}

TEST(UpdaterProgressTest, ReaderReportsTheEndOfInputAndNothingWithoutAReporter)
{
    std::vector<Event> events;
    ProgressReader reader(0, 100, [&](const Event& e) { events.push_back(e); });
    // The flag marks the end of input, which forces a report although only 10 of 100 bytes
    // arrived.
    reader.onRead(10, true);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].received, 10);
    ProgressReader silent(0, 100, nullptr);
    silent.onRead(100, true);
    EXPECT_EQ(silent.received(), 100);
}

} // namespace
} // namespace updater
