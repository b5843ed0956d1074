#pragma once

// The readiness card's texts: the summary line, and each tile's title and detail.

#include "features/onboarding/domain/core_readiness.h"

namespace tolvane {

QString coreReadinessSummaryText(const CoreReadinessSnapshot& snapshot);
QString coreReadinessTitle(CoreReadinessKind kind);
QString coreReadinessDetail(const CoreReadinessItem& item);
// "home_core_readiness_" followed by the slug of the kind's name.
QString coreReadinessKey(CoreReadinessKind kind);

}  // namespace tolvane
