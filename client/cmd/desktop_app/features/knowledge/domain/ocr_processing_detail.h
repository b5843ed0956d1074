#pragma once

// One file's OCR run as the file detail shows it. `ocrType` keeps the facade's numbering
// (1 OCR plug-in, 2 VLM, 3 built-in; anything else unspecified); the ratios are 0..1.

#include "features/knowledge/domain/kb_file_enums.h"
#include "features/knowledge/domain/processing_duration_text.h"

#include <QString>

namespace tolvane {

struct OCRProcessingDetail {
    int ocrType = 0;
    QString provider;
    QString model;
    FileProcessingStatus status = FileProcessingStatus::pending;
    double progress = 0.0;
    int pagesTotal = 0;
    int pagesDone = 0;
    qint64 durationMs = 0;
    QString errorMessage;
    OCRQualityState qualityState = OCRQualityState::unspecified;
    int assessedPageCount = 0;
    int lowConfidencePageCount = 0;
    double averageConfidence = 0.0;
    double minimumConfidence = 0.0;
    double confidenceThreshold = 0.0;

    QString formattedDuration() const { return formatProcessingDuration(durationMs); }
    bool operator==(const OCRProcessingDetail&) const = default;
};

} // namespace tolvane
