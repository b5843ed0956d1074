/*
 * Wires the preference controller to its scope, store and clock. The scope is watched, so a change
 * of it builds a new controller, while the store and the clock are only read.
 */
#include "features/promotion/state/promotion_providers.h"

#include "features/promotion/data/local_promotion_preferences.h"

#include "core/async/clock.h"
#include "core/persistence/app_preferences.h"
#include "core/state/ref.h"

namespace tolvane {

// The function handed out asks clock() on each call, so it gives the current time and not that of
// its creation.
const Provider<PromotionClock> promotionClockProvider{
    "promotionClockProvider", [](Ref&) -> PromotionClock { return [] { return clock().nowUtc(); }; }};

// The store is not tied to a scope: the controller names the profile on each read and write.
const Provider<std::shared_ptr<PromotionPreferences>> promotionPreferencesProvider{"promotionPreferencesProvider",
    [](Ref&) -> std::shared_ptr<PromotionPreferences> {
        return std::make_shared<LocalPromotionPreferences>(appPreferences());
    }};

const NotifierProvider<PromotionPreferenceController> promotionPreferenceProvider{"promotionPreferenceProvider",
    [](Ref& ref) {
        const PromotionScope scope = ref.watch(promotionScopeProvider);
        return std::make_unique<PromotionPreferenceController>(scope, ref.read(promotionPreferencesProvider),
            ref.read(promotionClockProvider));
    },
    {&promotionScopeProvider, &promotionPreferencesProvider, &promotionClockProvider}};

}  // namespace tolvane
