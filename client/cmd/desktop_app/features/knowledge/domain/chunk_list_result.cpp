/*
 * Copies one page of chunks, in the reply's order, into records that do not depend on the reply.
 */
#include "features/knowledge/domain/chunk_list_result.h"

#include "features/knowledge/domain/kb_file_proto_converters.h"

namespace tolvane {

ChunkListResult convertToChunkListResult(const brivanta::facade::knowledge::ListFileChunksResponse& reply)
{
    ChunkListResult result;
    result.chunks.reserve(reply.chunks_size());
    for (const auto& chunk : reply.chunks()) {
        result.chunks.push_back({chunk.chunk_index(), QString::fromStdString(chunk.chunk_text()),
            fromProtoFileStatus(chunk.embedding_status()), chunk.token_count()});
    }
    result.totalCount = reply.total_count();
    // An empty token means there is no further page. It must stay absent, since callers test only
    // whether the optional holds a value.
    if (!reply.next_page_token().empty())
        result.nextPageToken = QString::fromStdString(reply.next_page_token());
    return result;
}

} // namespace tolvane
