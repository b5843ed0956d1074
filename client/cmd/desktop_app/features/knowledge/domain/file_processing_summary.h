#pragma once

// How far OCR and embedding of one file have come, and the texts the file screens show for it.
//
//   ocrLabel->setText(file.processingSummary.ocrProgressText());   // "3 / 10 页"

#include "features/knowledge/domain/kb_file_enums.h"

#include <QString>

namespace tolvane {

struct FileProcessingSummary {
    FileProcessingStatus ocrStatus = FileProcessingStatus::pending;
    double ocrProgress = 0.0;
    qint64 ocrPagesTotal = 0;
    qint64 ocrPagesDone = 0;
    FileProcessingStatus embeddingStatus = FileProcessingStatus::pending;
    double embeddingProgress = 0.0;
    qint64 chunksTotal = 0;
    qint64 chunksDone = 0;
    qint64 tokensTotal = 0;

    // A document without pages to read reports OCR as pending with none done: nothing to wait for.
    bool ocrNotNeeded() const;
    QString ocrProgressText() const;
    QString embeddingProgressText() const;

    bool operator==(const FileProcessingSummary&) const = default;
};

} // namespace tolvane
