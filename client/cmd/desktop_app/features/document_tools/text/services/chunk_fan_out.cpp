/*
 * Reads a source chunk by chunk on the calling thread while one thread per consumer works through
 * the same ring of slots. A single mutex guards the counters, but the bytes are filled and read
 * outside it. A slot's pending count decides who may touch them: the reader at zero, the consumers
 * above zero.
 */
#include "features/document_tools/text/services/chunk_fan_out.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

namespace tolvane {

namespace {

struct Slot {
    std::vector<char> bytes;
    std::size_t length = 0;
    int pending = 0;  // consumers still reading this slot
};

struct Ring {
    std::mutex mutex;
    std::condition_variable filled;   // a chunk was published, or the input ended
    std::condition_variable drained;  // a slot was released by its last consumer
    std::vector<Slot> buffers;
    qint64 published = 0;  // chunks handed out so far
    bool ended = false;    // no chunk follows `published`
    std::exception_ptr failure;
};

void consume(Ring& ring, const ChunkConsumer& consumer)
{
    bool failed = false;
    for (qint64 index = 0;; ++index) {
        Slot* slot = nullptr;
        {
            std::unique_lock lock(ring.mutex);
            ring.filled.wait(lock, [&] { return ring.published > index || ring.ended; });
            // The end flag alone does not stop a consumer: with 5 chunks published and this one at
            // index 3, it still takes 3 and 4 and returns at index 5.
            if (ring.published <= index) {
                return;
            }
            slot = &ring.buffers[std::size_t(index % qint64(ring.buffers.size()))];
        }
        if (!failed) {
            try {
                consumer(slot->bytes.data(), slot->length);
            } catch (...) {
                // Keep releasing slots so that the reader and the other consumers finish.
                failed = true;
                const std::lock_guard lock(ring.mutex);
                if (!ring.failure) {
                    ring.failure = std::current_exception();
                }
            }
        }
        const std::lock_guard lock(ring.mutex);
        if (--slot->pending == 0) {
            // One wake-up is enough, since only the reader waits on this condition.
            ring.drained.notify_one();
        }
    }
}

}  // namespace

bool fanOutChunks(const ChunkSource& source, const std::vector<ChunkConsumer>& consumers, ChunkRing shape)
{
    Ring ring;
    ring.buffers.resize(std::size_t(std::max(1, shape.slotCount)));
    const qint64 chunkBytes = std::max<qint64>(1, shape.chunkBytes);
    for (Slot& slot : ring.buffers) {
        slot.bytes.resize(std::size_t(chunkBytes));
    }
    std::vector<std::thread> threads;
    threads.reserve(consumers.size());
    for (const ChunkConsumer& consumer : consumers) {
        threads.emplace_back([&ring, &consumer] { consume(ring, consumer); });
    }
    bool readOk = true;
    std::exception_ptr sourceFailure;
    for (qint64 index = 0;; ++index) {
        // With 8 slots, chunk 9 goes into slot 1, once the consumers of chunk 1 have released it.
        Slot& slot = ring.buffers[std::size_t(index % qint64(ring.buffers.size()))];
        {
            std::unique_lock lock(ring.mutex);
            ring.drained.wait(lock, [&] { return slot.pending == 0; });
        }
        // Starts at -1 so that a source that throws takes the same end path as a failed read,
        // which wakes the consumers and lets them finish.
        qint64 n = -1;
        try {
            n = source(slot.bytes.data(), chunkBytes);
        } catch (...) {
            // The threads are stopped and joined before this leaves.
            sourceFailure = std::current_exception();
        }
        const std::lock_guard lock(ring.mutex);
        if (n <= 0) {
            readOk = n == 0;
            ring.ended = true;
            ring.filled.notify_all();
            break;
        }
        slot.length = std::size_t(n);
        // Set under the same lock as published, so no consumer can release the slot before its
        // count is in place.
        slot.pending = int(consumers.size());
        ++ring.published;
        ring.filled.notify_all();
    }
    // Joined before any rethrow, because the threads use the local ring and destroying a joinable
    // std::thread ends the program.
    for (std::thread& thread : threads) {
        thread.join();
    }
    if (sourceFailure) {
        std::rethrow_exception(sourceFailure);
    }
    if (ring.failure) {
        std::rethrow_exception(ring.failure);
    }
    return readOk;
}

}  // namespace tolvane
