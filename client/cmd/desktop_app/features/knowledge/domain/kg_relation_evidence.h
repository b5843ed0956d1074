#pragma once

// One relation the knowledge graph took from a file, with the text that shows it.

#include "features/knowledge/domain/analysis_evidence_source.h"

#include <QString>

namespace tolvane {

struct KGRelationEvidence {
    QString relationId;
    QString subjectName;
    QString objectName;
    QString predicate;
    QString predicateNormalized;
    QString evidenceText;
    int chunkIndex = 0;
    double confidence = 0.0;
    AnalysisEvidenceSource source;

    bool operator==(const KGRelationEvidence&) const = default;
};

} // namespace tolvane
