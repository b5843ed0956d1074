#pragma once

// One sequential read handed to several consumers at once, each on its own thread: the reader
// fills a small ring of buffers and refills a buffer only once every consumer is done with it.
// The whole run then lasts about as long as its slowest consumer over one read, instead of the
// sum of all consumers; memory stays at the ring (slots × chunk bytes), whatever the input size.
//
//   fanOutChunks([&](char* to, qint64 most) { return file.read(to, most); }, {md5Update, crcUpdate});

#include <QtGlobal>

#include <cstddef>
#include <functional>
#include <vector>

namespace tolvane {

// Fills `to` with at most `most` bytes; 0 at the end, negative on a read failure.
using ChunkSource = std::function<qint64(char* to, qint64 most)>;
// Takes the next chunk of the input, in order. Called on the consumer's own thread.
using ChunkConsumer = std::function<void(const char* data, std::size_t length)>;

struct ChunkRing {
    qint64 chunkBytes = qint64(1) << 20;
    int slotCount = 8;
};

// Blocking. Returns false when the source reported a failure (the consumers have then seen only a
// prefix). An exception of the source, or else the first one a consumer throws, is rethrown here
// once every thread has stopped.
bool fanOutChunks(const ChunkSource& source, const std::vector<ChunkConsumer>& consumers, ChunkRing ring = {});

}  // namespace tolvane
