#pragma once

// Which engine enriches a knowledge base's documents, and how it settles conflicting results.
//
//   label->setText(config.displayName());   // "spaCy 规则分析"

#include "features/knowledge/domain/kb_enums.h"

#include <QString>

namespace tolvane {

struct AnalysisEngineConfig {
    AnalysisEngineMode mode = AnalysisEngineMode::spacy;
    QString analysisProfileId;
    QString aiProviderId;
    QString aiModelId;
    QString aiModelName;
    qint64 aiModelSizeBytes = 0;
    AnalysisResultConflictPolicy resultConflictPolicy = AnalysisResultConflictPolicy::rejectAndRecompute;
    AnalysisCostPolicy costPolicy = AnalysisCostPolicy::balanced;

    // What a knowledge base has when the node agent names no engine.
    static AnalysisEngineConfig defaults();

    // The mode's fixed label; the screens show it as it is.
    QString displayName() const;

    bool operator==(const AnalysisEngineConfig&) const = default;
};

} // namespace tolvane
