#pragma once

// The conflicts dialog's decision on one candidate. After the node agent took it, that knowledge
// base's conflicts are read again for every view of them; a refused or failed decision reaches
// the caller and changes nothing.
//
//   co_await ref.read(analysisResultConflictActionProvider)->updateCandidate(
//       AnalysisResultConflictCandidateAction::accept, candidate, knowledgeBaseId, resultKey, feedback);

#include "features/knowledge/domain/analysis_result_conflict.h"

#include "features/knowledge/data/admin/knowledge_base_grpc_service.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>

namespace tolvane {

class AnalysisResultConflictActionService {
public:
    // `conflictsChanged` is told the knowledge base whose conflicts must be read again.
    AnalysisResultConflictActionService(
        const KnowledgeBaseGrpcService& service, std::function<void(const QString&)> conflictsChanged)
        : service_(service), conflictsChanged_(std::move(conflictsChanged))
    {
    }

    QCoro::Task<void> updateCandidate(AnalysisResultConflictCandidateAction action,
        AnalysisResultConflictCandidate candidate, QString knowledgeBaseId, QString resultKey,
        QString userFeedback) const;

private:
    const KnowledgeBaseGrpcService& service_;
    std::function<void(const QString&)> conflictsChanged_;
};

} // namespace tolvane
