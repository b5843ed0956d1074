/*
 * Builds the overrides that replace the promotion defaults and hand the snapshot's language and
 * translations to the providers.
 */
#include "core/startup/gate/startup_overrides.h"

#include "core/i18n/i18n_providers.h"
#include "core/identity/scope/profile_identity_scope.h"
#include "core/startup/neighbours/promotion_providers.h"
#include "core/state/ref.h"

namespace tolvane {

std::vector<Override> startupOverrides(const AppBootstrapSnapshot& snapshot)
{
    return {
        promotionGatewayProvider.overrideWith(
            [](Ref& ref) -> std::shared_ptr<PromotionGateway> { return ref.read(promotionGatewayFactoryProvider)(); }),
        promotionScopeProvider.overrideWith([](Ref& ref) {
            // Watched, not just read, so the promotion scope follows sign-in and sign-out. Profile
            // "p1" at generation 3 gives {3, "profile:p1"}; the prefix keeps a profile id "guest"
            // apart from the guest scope.
            const auto& profile = ref.watch(profileIdentityScopeProvider);
            if (!profile) {
                return PromotionScope{};
            }
            return PromotionScope{profile->profileGeneration,
                                  QStringLiteral("profile:") + profile->profileId};
        }),
        bootstrapLanguageProvider.overrideWithValue(snapshot.language),
        bootstrapI18nProvider.overrideWithValue(snapshot.i18n),
    };
}

}  // namespace tolvane
