#include "core/client_update/log_flush_wait.h"
#include "fake_clock/drive_task.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

namespace tolvane::testing {
namespace {

// Once closed, holds the log's file work until opened again, as a stuck disk would.
class Gate {
public:
    void pass()
    {
        std::unique_lock lock(mutex_);
        opened_.wait(lock, [this] { return open_; });
    }
    void close()
    {
        const std::lock_guard lock(mutex_);
        open_ = false;
    }
    void open()
    {
        {
            const std::lock_guard lock(mutex_);
            open_ = true;
        }
        opened_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable opened_;
    bool open_ = true;
};

TEST(LogFlushWait, GivesUpAfterTwoSecondsOfFakeTimeAndEndsAtOnceWhenFlushed)
{
    ScopedFakeClock clock;
    QTemporaryDir dir;
    Gate gate;
    RotatingFileLogOutput output({.console = [](const QString&) {},
                                  .now = [&gate] {
                                      gate.pass();
                                      return QDateTime::currentDateTime();
                                  }});
    output.configure(AppLogConfig{}, dir.path()).waitForFinished();
    gate.close();
    output.output({QStringLiteral("last words")});

    EXPECT_FALSE(driveTask(clock, waitForLogFlush(output, kExitLogFlushBound)));
    EXPECT_EQ(clock.nowMs(), 2000);

    gate.open();
    output.waitForIdle();
    EXPECT_TRUE(driveTask(clock, waitForLogFlush(output, kExitLogFlushBound)));
    EXPECT_EQ(clock.nowMs(), 2000);
}

}  // namespace
}  // namespace tolvane::testing
