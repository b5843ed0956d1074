#pragma once

// One file's embedding run as the file detail shows it; `progress` is 0..1.

#include "features/knowledge/domain/kb_file_enums.h"
#include "features/knowledge/domain/processing_duration_text.h"

#include <QString>

namespace tolvane {

struct EmbeddingProcessingDetail {
    QString embedProvider;
    QString embedModel;
    int embedDimension = 0;
    FileProcessingStatus status = FileProcessingStatus::pending;
    double progress = 0.0;
    int chunksTotal = 0;
    int chunksDone = 0;
    int tokensTotal = 0;
    qint64 durationMs = 0;
    QString errorMessage;

    QString formattedDuration() const { return formatProcessingDuration(durationMs); }
    bool operator==(const EmbeddingProcessingDetail&) const = default;
};

} // namespace tolvane
