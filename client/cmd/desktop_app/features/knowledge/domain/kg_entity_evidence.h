#pragma once

// One entity mention the knowledge graph took from a file, with where it was computed.

#include "features/knowledge/domain/analysis_evidence_source.h"

#include <QString>

namespace tolvane {

struct KGEntityEvidence {
    QString mentionId;
    QString entityId;
    QString surfaceText;
    QString normalizedText;
    QString entityType;
    int chunkIndex = 0;
    double confidence = 0.0;
    AnalysisEvidenceSource source;

    bool operator==(const KGEntityEvidence&) const = default;
};

} // namespace tolvane
