/*
 * Turns support enum values into translated texts by choosing a translation key for each. Values
 * without a case of their own, such as ones added to the protocol later, get a fallback text.
 */
#include "features/support/presentation/support_labels.h"

#include "core/i18n/tr.h"

namespace tolvane {

namespace support = brivanta::facade::support;

QString supportCategoryLabel(support::AppFeedbackCategory category)
{
    // Stays in place for unlisted values: the bug category gives "support.category.bug", an
    // unlisted one "support.category.other".
    const char* suffix = "other";
    switch (category) {
    case support::APP_FEEDBACK_CATEGORY_PRODUCT_SUGGESTION: suffix = "suggestion"; break;
    case support::APP_FEEDBACK_CATEGORY_BUG: suffix = "bug"; break;
    case support::APP_FEEDBACK_CATEGORY_PERFORMANCE: suffix = "performance"; break;
    case support::APP_FEEDBACK_CATEGORY_ACCESSIBILITY: suffix = "accessibility"; break;
    default: break;
    }
    return tr(QStringLiteral("support.category.") + QLatin1String(suffix));
}

QString supportStatusLabel(support::SupportCaseStatus status)
{
    // An unlisted status is shown as unknown, so a new one needs a case here and a matching
    // translation key.
    const char* suffix = "unknown";
    switch (status) {
    case support::SUPPORT_CASE_STATUS_SUBMITTED: suffix = "submitted"; break;
    case support::SUPPORT_CASE_STATUS_TRIAGED: suffix = "triaged"; break;
    case support::SUPPORT_CASE_STATUS_INVESTIGATING: suffix = "investigating"; break;
    case support::SUPPORT_CASE_STATUS_ACTION_TAKEN: suffix = "action_taken"; break;
    case support::SUPPORT_CASE_STATUS_DISMISSED: suffix = "dismissed"; break;
    case support::SUPPORT_CASE_STATUS_CLOSED: suffix = "closed"; break;
    default: break;
    }
    return tr(QStringLiteral("support.status.") + QLatin1String(suffix));
}

QString supportDiagnosticOperationLabel(support::DiagnosticOperationKind kind)
{
    // The unspecified kind takes the default branch, which supplies the "none" entry of the
    // feedback form's kind list.
    switch (kind) {
    case support::DIAGNOSTIC_OPERATION_KIND_KNOWLEDGE_IMPORT: return tr(QStringLiteral("support.submit.operation_kb_import"));
    case support::DIAGNOSTIC_OPERATION_KIND_MODEL_TASK: return tr(QStringLiteral("support.submit.operation_model_task"));
    default: return tr(QStringLiteral("support.submit.operation_none"));
    }
}

} // namespace tolvane
