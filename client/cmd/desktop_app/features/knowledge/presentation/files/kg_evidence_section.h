#pragma once

// The knowledge-graph entities and relations taken from one file, each with where and how
// confidently it was extracted, a button to its chunk and confirm / reject buttons. Stateless:
// the file detail owns which items have feedback in flight and sends it.
//
//   column->addWidget(kgEvidenceSection(detail.kgEntities, detail.kgRelations, actions));

#include "features/knowledge/domain/kb_file_enums.h"
#include "features/knowledge/domain/kg_entity_evidence.h"
#include "features/knowledge/domain/kg_relation_evidence.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace tolvane {

struct KGEvidenceActions {
    std::function<bool(KGQualityFeedbackTargetKind, const QString&)> isSubmitting;
    std::function<void(KGQualityFeedbackTargetKind, const QString&, double, const QString&)> feedback;
    std::function<void(std::optional<int>)> openChunk;
};

// "entity" or "relation", as the feedback keys spell it.
QString kgTargetKindName(KGQualityFeedbackTargetKind kind);
// The chips that say where and by what an item was computed; empty for an empty source.
QStringList analysisSourceChipTexts(const AnalysisEvidenceSource& source);
// Confidence as a whole percentage: 0.876 gives "88%".
QString evidenceConfidenceText(double confidence);

// A zero-size empty widget when both lists are empty.
QWidget* kgEvidenceSection(const std::vector<KGEntityEvidence>& entities, const std::vector<KGRelationEvidence>& relations,
    const KGEvidenceActions& actions);

} // namespace tolvane
