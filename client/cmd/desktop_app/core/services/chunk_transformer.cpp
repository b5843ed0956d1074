/*
 * Buffers the incoming bytes, cuts full chunks off the front and hands out the remainder at the
 * end.
 */
#include "core/services/chunk_transformer.h"

namespace tolvane {

QByteArrayList ChunkTransformer::add(const QByteArray& bytes)
{
    QByteArrayList chunks;
    buffer_.append(bytes);
    qsizetype offset = 0;
    // With chunk size 4 and 10 buffered bytes, this emits bytes 0-3 and 4-7 and keeps 2.
    while (buffer_.size() - offset >= chunkSize_) {
        chunks.append(buffer_.mid(offset, chunkSize_));
        offset += chunkSize_;
    }
    buffer_.remove(0, offset);
    return chunks;
}

QByteArray ChunkTransformer::finish()
{
    return std::exchange(buffer_, QByteArray());
}

} // namespace tolvane
