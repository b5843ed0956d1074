#pragma once

// One page of a file's chunks as the chunk viewer shows them.
//
//   ChunkListResult page = convertToChunkListResult(reply);
//   if (page.nextPageToken) loadMore(*page.nextPageToken);

#include "features/knowledge/domain/kb_file_enums.h"

#include "brivanta/facade/knowledge/kb_admin.pb.h"

#include <QString>

#include <optional>
#include <vector>

namespace tolvane {

struct ChunkItem {
    int index = 0;
    QString text;
    FileProcessingStatus embeddingStatus = FileProcessingStatus::pending;
    int tokenCount = 0;

    bool operator==(const ChunkItem&) const = default;
};

struct ChunkListResult {
    std::vector<ChunkItem> chunks;
    int totalCount = 0;
    // Absent on the last page.
    std::optional<QString> nextPageToken;

    bool operator==(const ChunkListResult&) const = default;
};

ChunkListResult convertToChunkListResult(const brivanta::facade::knowledge::ListFileChunksResponse& reply);

} // namespace tolvane
