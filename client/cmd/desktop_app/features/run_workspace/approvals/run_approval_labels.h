#pragma once

// The texts of a run approval tile: its title, risk status, the labels of a review's verdicts and
// of a hook's event, and the subtitle of each approval type. Outside text (descriptions, tool
// arguments, server messages) is returned as it came; the view shows it as plain text.
//
//   tile title:    approvalTitle(approval)
//   tile subtitle: approvalSubtitle(approval, now, language)

#include "features/chat/domain/run_approval.h"

#include "core/i18n/app_language.h"

#include <QDateTime>
#include <QString>

namespace tolvane {

QString approvalTypeLabel(RunApprovalType type);
QString approvalTitle(const RunApproval& approval);
// Empty for an unspecified risk.
QString approvalRiskText(RunApprovalRiskLevel risk);

QString approvalReviewRecommendationLabel(RunApprovalReviewRecommendation recommendation);
QString parameterValidationLabel(RunApprovalParameterValidationKind kind);
QString approvalReviewReasonLabel(RunApprovalReviewReason reason);
// The value name of the event kind ("runStarted"), which is also its default label.
QString lifecycleHookEventName(RunLifecycleHookEventKind kind);
QString lifecycleHookEventLabel(RunLifecycleHookEventKind kind);

// A cost line's label: the display name of the feature of that ability, else the line's own
// label in `language`, else the ability id.
QString costLineLabel(const RunCostQuoteLine& line, Language language);

// The subtitle at `now`: the countdown of a question that goes on without an answer moves with it.
QString approvalSubtitle(const RunApproval& approval, const QDateTime& now, Language language);

} // namespace tolvane
