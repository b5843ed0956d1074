#pragma once

// Read-only views of a file's quality: the badges of its quality diagnostic (file detail and file
// tile) and the OCR quality box of the file detail's OCR section. Both are empty widgets of zero
// size when there is nothing to show.
//
//   column->addWidget(fileQualityBadges(file.qualityDiagnostic));

#include "features/knowledge/domain/file_quality_diagnostic.h"
#include "features/knowledge/domain/ocr_processing_detail.h"

#include <QString>

class QWidget;

namespace tolvane {

// A ratio as a percentage with one decimal: 0.875 gives "87.5%".
QString formatConfidencePercent(double ratio);

QWidget* fileQualityBadges(const FileQualityDiagnostic& diagnostic);
QWidget* ocrQualitySummary(const OCRProcessingDetail& detail);

} // namespace tolvane
