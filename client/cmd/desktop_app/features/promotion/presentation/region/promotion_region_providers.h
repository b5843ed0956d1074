#pragma once

// How a promotion's address is opened: through the app's one URL-opening service, which opens
// only web addresses in the system browser.

#include "features/promotion/presentation/region/promotion_tile.h"

#include "core/state/provider.h"

namespace tolvane {

extern const Provider<PromotionLauncher> promotionLauncherProvider;

}  // namespace tolvane
