#include "core/process/child_process.h"

#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>

using tolvane::ChildProcess;

// A child that writes without pause must not hold the loop: it is read one bounded chunk per
// wake-up, and the loop's timers run between two reads.
TEST(ChildProcess, EndlessOutputIsReadInBoundedChunksWithTimersBetween)
{
    const std::unique_ptr<ChildProcess> child =
        ChildProcess::start({QStringLiteral("/usr/bin/yes"), {QStringLiteral("0123456789abcdef")}, {}, {}});
    child->closeInput();

    QEventLoop loop;
    int ticks = 0;
    QTimer ticker;
    ticker.setInterval(0);
    QObject::connect(&ticker, &QTimer::timeout, [&ticks] { ++ticks; });
    ticker.start();

    constexpr int kChunks = 200;
    int chunks = 0;
    int chunksWithoutTick = 0;
    int ticksAtLastChunk = -1;
    qsizetype largest = 0;
    QObject::connect(child.get(), &ChildProcess::standardOutputReceived, [&](const QByteArray& chunk) {
        largest = std::max(largest, chunk.size());
        if (ticks == ticksAtLastChunk) {
            ++chunksWithoutTick;
        }
        ticksAtLastChunk = ticks;
        if (++chunks == kChunks) {
            // Ends the output too, so a reader that drains to the end still returns.
            child->sendSignal(SIGKILL);
            loop.quit();
        }
    });
    // Only a guard against a hang; the loop ends after the chunks.
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    loop.exec();

    ASSERT_GE(chunks, kChunks);
    EXPECT_EQ(chunksWithoutTick, 0);
    EXPECT_LE(largest, ChildProcess::kReadChunkBytes);
}
