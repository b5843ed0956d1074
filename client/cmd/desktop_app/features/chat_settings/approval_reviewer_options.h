#pragma once

// Which providers may serve as a project's isolated approval reviewer and how they are named in
// the chat settings: only an active, validated Ollama model on this device without an API key.
//
//   for (const ProviderDetail& provider : providers)
//       if (isEligibleApprovalReviewer(provider)) box->addItem(approvalReviewerLabel(provider), provider.providerId);

#include "features/model_providers/data/provider_detail.h"

namespace tolvane {

bool isEligibleApprovalReviewer(const ProviderDetail& provider);
// "alias · model" (the name when the alias is blank), or the model alone without a name.
QString approvalReviewerLabel(const ProviderDetail& provider);

} // namespace tolvane
