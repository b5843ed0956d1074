/*
 * Drives fanOutChunks with an in-memory source and several consumers, over rings of different
 * chunk sizes and slot counts. Consumers copy or count what they are handed, and the tests compare
 * that with the input after the call returns or throws. The copies and counters are plain locals
 * written without a lock, so the checks depend on every consumer having stopped by then.
 */
#include "features/document_tools/text/services/chunk_fan_out.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <stdexcept>

namespace tolvane {
namespace {

QByteArray randomBytes(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    // The fixed seed gives the same bytes on every run, so a failure can be repeated.
    std::mt19937 random(11);
    for (char& b : bytes) {
        b = char(random());
    }
    return bytes;
}

// Serves `bytes` in reads of at most `most`, failing with -1 once `failAt` bytes are served.
ChunkSource sourceOf(const QByteArray& bytes, qsizetype& at, qsizetype failAt = -1)
{
    return [&bytes, &at, failAt](char* to, qint64 most) -> qint64 {
        // The limit is tested before a read, not within it: a read that starts below failAt may
        // run past it. With 64-byte reads and failAt at 64 * 40, exactly 40 reads succeed and the
        // next gives -1.
        if (failAt >= 0 && at >= failAt) {
            return -1;
        }
        // At the end of the input this is 0, which is how the source reports that nothing is left.
        const qint64 n = std::min<qint64>(most, bytes.size() - at);
        std::memcpy(to, bytes.constData() + at, std::size_t(n));
        at += n;
        return n;
    };
}

TEST(ChunkFanOutTest, EveryConsumerSeesTheWholeInputInOrder)
{
    // Many more chunks than slots, so every slot is reused while slower consumers lag behind.
    const QByteArray input = randomBytes(1000 * 37 + 5);
    const struct {
        ChunkRing ring;
        int consumers;
    } cases[] = {{{37, 3}, 5}, {{37, 1}, 2}, {{4096, 8}, 1}, {{100000, 2}, 3}};
    for (const auto& [ring, count] : cases) {
        std::vector<QByteArray> seen(static_cast<std::size_t>(count));
        std::vector<ChunkConsumer> consumers;
        // The lambdas keep references into seen, so it has its full size before the loop and must
        // not grow afterwards.
        for (QByteArray& copy : seen) {
            consumers.push_back([&copy](const char* data, std::size_t length) { copy.append(data, qsizetype(length)); });
        }
        qsizetype at = 0;
        EXPECT_TRUE(fanOutChunks(sourceOf(input, at), consumers, ring));
        for (const QByteArray& copy : seen) {
            EXPECT_EQ(copy, input) << ring.chunkBytes << " bytes, " << ring.slotCount << " slots";
        }
    }
}

TEST(ChunkFanOutTest, ReadFailureEndsEveryConsumerWithAPrefix)
{
    const QByteArray input = randomBytes(64 * 100);
    std::vector<QByteArray> seen(3);
    std::vector<ChunkConsumer> consumers;
    for (QByteArray& copy : seen) {
        consumers.push_back([&copy](const char* data, std::size_t length) { copy.append(data, qsizetype(length)); });
    }
    qsizetype at = 0;
    EXPECT_FALSE(fanOutChunks(sourceOf(input, at, 64 * 40), consumers, {64, 4}));
    for (const QByteArray& copy : seen) {
        EXPECT_EQ(copy, input.left(64 * 40));
    }
}

TEST(ChunkFanOutTest, FailuresOfAConsumerOrTheSourceComeBackAfterTheThreadsStop)
{
    const QByteArray input = randomBytes(64 * 100);
    qsizetype others = 0;
    const ChunkConsumer counting = [&others](const char*, std::size_t length) { others += qsizetype(length); };
    int calls = 0;
    const ChunkConsumer failing = [&calls](const char*, std::size_t) {
        // The input holds 100 chunks of 64 bytes, so a final count of 3 shows that a consumer is
        // not called again once it has thrown.
        if (++calls == 3) {
            throw std::runtime_error("digest failed");
        }
    };
    qsizetype at = 0;
    EXPECT_THROW(fanOutChunks(sourceOf(input, at), {counting, failing}, {64, 2}), std::runtime_error);
    // The failing consumer neither stalled the read nor the other consumer.
    EXPECT_EQ(others, input.size());
    EXPECT_EQ(calls, 3);

    const ChunkSource throwing = [](char*, qint64) -> qint64 { throw std::logic_error("device gone"); };
    EXPECT_THROW(fanOutChunks(throwing, {counting}, {64, 2}), std::logic_error);
}

}  // namespace
}  // namespace tolvane
