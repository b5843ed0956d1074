#pragma once

// The providers every promotion view reads: the clock of all promotion decisions, the store of
// the choices, and the preference of the current promotion scope (rebuilt when it changes).

#include "features/promotion/state/promotion_preference_controller.h"

#include "core/state/provider.h"

#include <memory>

namespace tolvane {

extern const Provider<PromotionClock> promotionClockProvider;
extern const Provider<std::shared_ptr<PromotionPreferences>> promotionPreferencesProvider;
extern const NotifierProvider<PromotionPreferenceController> promotionPreferenceProvider;

}  // namespace tolvane
