#pragma once

// What the node agent accepts and recommends for an import; shown in the import dialog, gating
// nothing.
//
//   limitsLabel->setText(formatFileSize(limits.maxFileSizeBytes));

#include "brivanta/facade/knowledge/kb_ingest.pb.h"

#include <QtGlobal>

namespace tolvane {

struct KnowledgeImportLimits {
    qint64 maxFileSizeBytes = 0;
    qint64 recommendedFilesPerKb = 0;
    qint64 recommendedTotalSourceBytes = 0;
    qint64 maxConcurrentProcessing = 0;
    qint64 maxConcurrentTaskExecutions = 0;
    qint64 maxConcurrentAiRuns = 0;

    bool operator==(const KnowledgeImportLimits&) const = default;
};

// The wire's unsigned sizes beyond the signed range read as the largest size. The per-message
// entry count is the import stream's business and is not kept.
KnowledgeImportLimits convertToKnowledgeImportLimits(const brivanta::facade::knowledge::GetImportLimitsResponse& reply);

} // namespace tolvane
