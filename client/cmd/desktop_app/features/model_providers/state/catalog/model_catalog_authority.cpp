/*
 * Joins the profile scope, the active space and its revision into the one value that catalogue
 * reads are made for.
 */
#include "features/model_providers/state/catalog/model_catalog_authority.h"

#include "core/identity/scope/profile_identity_scope.h"
#include "core/state/ref.h"
#include "core/workspace/active_space_providers.h"

namespace tolvane {

const Provider<std::optional<ModelCatalogAuthority>> modelCatalogAuthorityProvider{
    "modelCatalogAuthorityProvider",
    [](Ref& ref) -> std::optional<ModelCatalogAuthority> {
        // All three are watched before the check, so a part that arrives later rebuilds the value
        // even if another was missing first.
        const auto& scope = ref.watch(profileIdentityScopeProvider);
        const QString& spaceId = ref.watch(activeSpaceIdProvider);
        const qint64 revision = ref.watch(activeSpaceRevisionProvider);
        if (!scope || spaceId.isEmpty() || revision < 1)
            return std::nullopt;
        return ModelCatalogAuthority{scope->profileGeneration, scope->profileId, spaceId, revision};
    },
    {&profileIdentityScopeProvider, &activeSpaceIdProvider, &activeSpaceRevisionProvider}};

} // namespace tolvane
