/*
 * Turns a verdict into the file service's types and hands back that service's own task, so a
 * failure reaches the caller without being logged here.
 */
#include "features/knowledge/state/kg_quality_feedback_action_service.h"

#include "features/knowledge/domain/file_processing_detail_converters.h"

namespace tolvane {

QCoro::Task<void> KGQualityFeedbackActionService::submit(
    KGQualityFeedbackTargetKind targetKind, QString targetId, double score, QString reason) const
{
    return files_.submitKGQualityFeedback(
        toProtoFeedbackTargetKind(targetKind), targetId.toStdString(), score, reason.toStdString());
}

} // namespace tolvane
