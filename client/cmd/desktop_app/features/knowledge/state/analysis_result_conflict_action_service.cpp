#include "features/knowledge/state/analysis_result_conflict_action_service.h"

#include "features/knowledge/domain/analysis_result_conflict_converters.h"

namespace tolvane {

QCoro::Task<void> AnalysisResultConflictActionService::updateCandidate(AnalysisResultConflictCandidateAction action,
    AnalysisResultConflictCandidate candidate, QString knowledgeBaseId, QString resultKey, QString userFeedback) const
{
    // Copied first: the caller may let go of this service while the call runs.
    const auto conflictsChanged = conflictsChanged_;
    co_await service_.updateAnalysisResultConflictCandidate(toProtoConflictAction(action),
        toProtoConflictCandidate(candidate), resultKey.toStdString(), userFeedback.toStdString());
    conflictsChanged(knowledgeBaseId);
}

} // namespace tolvane
