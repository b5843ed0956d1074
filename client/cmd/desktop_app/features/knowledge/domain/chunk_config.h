#pragma once

// How a knowledge base splits its documents into chunks.
//
//   ChunkConfig wider = config.copyWith({.chunkSize = 1024});   // mode and overlap kept

#include "features/knowledge/domain/kb_enums.h"

#include <optional>

namespace tolvane {

struct ChunkConfig {
    struct Changes {
        std::optional<ChunkSplitMode> mode;
        std::optional<int> chunkSize;
        std::optional<int> chunkOverlap;
    };

    ChunkSplitMode mode = ChunkSplitMode::unspecified;
    int chunkSize = 0;
    int chunkOverlap = 0;

    ChunkConfig copyWith(const Changes& changes) const
    {
        return {changes.mode.value_or(mode), changes.chunkSize.value_or(chunkSize),
            changes.chunkOverlap.value_or(chunkOverlap)};
    }

    bool operator==(const ChunkConfig&) const = default;
};

} // namespace tolvane
