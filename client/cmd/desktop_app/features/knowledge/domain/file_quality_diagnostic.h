#pragma once

// What the node agent found wrong with one file's content.
//
//   warningIcon->setVisible(file.qualityDiagnostic.hasIssue());

#include "features/knowledge/domain/kb_file_enums.h"

#include <QtGlobal>

namespace tolvane {

struct FileQualityDiagnostic {
    // Files sharing this content, this one included.
    qint64 duplicateGroupSize = 0;
    bool emptyContent = false;
    OCRQualityState ocrQualityState = OCRQualityState::unspecified;
    qint64 ocrAssessedPageCount = 0;
    qint64 ocrLowConfidencePageCount = 0;
    double ocrAverageConfidence = 0.0;
    double ocrMinimumConfidence = 0.0;
    double ocrConfidenceThreshold = 0.0;

    bool hasIssue() const
    {
        return duplicateGroupSize > 1 || emptyContent || ocrQualityState == OCRQualityState::lowConfidence;
    }

    bool operator==(const FileQualityDiagnostic&) const = default;
};

} // namespace tolvane
