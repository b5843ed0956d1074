/*
 * Filters and labels providers for the reviewer choice, looking only at the record it is given.
 */
#include "features/chat_settings/approval_reviewer_options.h"

namespace tolvane {

bool isEligibleApprovalReviewer(const ProviderDetail& provider)
{
    // The preset id is compared regardless of case. Requiring a non-blank model name means an
    // eligible provider's label is never empty.
    return provider.isActive && provider.validationReport.status == ProviderValidationStatus::passed
        && provider.presetId.toLower() == QStringLiteral("ollama")
        && provider.processingBoundary == DataProcessingBoundary::localDevice && !provider.hasApiKey
        && !provider.modelName.trimmed().isEmpty();
}

QString approvalReviewerLabel(const ProviderDetail& provider)
{
    QString name = provider.alias.trimmed();
    if (name.isEmpty())
        name = provider.name.trimmed();
    const QString model = provider.modelName.trimmed();
    return name.isEmpty() ? model : name + QStringLiteral(" · ") + model;
}

} // namespace tolvane
