#pragma once

#include <QByteArray>
#include <QByteArrayList>

#include <utility>

namespace tolvane {

// Re-chunks a byte stream for uploads: every emitted chunk but the last has exactly `chunkSize`
// bytes, the last 1 to `chunkSize`; an empty source gives no chunk.
class ChunkTransformer {
public:
    static constexpr qsizetype kUploadChunkSize = 262144;

    explicit ChunkTransformer(qsizetype chunkSize = kUploadChunkSize)
        : chunkSize_(chunkSize > 0 ? chunkSize : 1)
    {
    }

    // The full chunks that `bytes` completes.
    QByteArrayList add(const QByteArray& bytes);
    // What is left when the source ends (empty when nothing is).
    QByteArray finish();

private:
    qsizetype chunkSize_;
    QByteArray buffer_;
};

} // namespace tolvane
