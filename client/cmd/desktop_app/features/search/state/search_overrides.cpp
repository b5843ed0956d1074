/*
 * Ties search to its live sources through provider overrides: the search behaviour gateway is read
 * from the gRPC gateway provider, and the visual scope is recomputed from the watched search
 * authority.
 */
#include "features/search/state/search_overrides.h"

#include "features/search/state/search_authority.h"
#include "features/search/state/search_click_reporter.h"

#include "features/knowledge/state/knowledge_base_providers.h"

#include "core/search_behavior/search_behavior_provider.h"
#include "core/state/ref.h"

namespace tolvane {

namespace {

// No authority stays no scope rather than becoming one with blank ids. The revision is carried
// along, so a new revision for the same profile and space yields a different value.
std::optional<VisualAuthority> visualScopeOf(const std::optional<SearchAuthority>& authority)
{
    if (!authority)
        return std::nullopt;
    return VisualAuthority{authority->profile.profileGeneration, authority->profile.profileId.toStdString(),
        authority->revision, authority->spaceId.toStdString()};
}

} // namespace

std::vector<Override> searchOverrides()
{
    return {
        searchBehaviorGatewayProvider.overrideWith([](Ref& ref) -> std::shared_ptr<SearchBehaviorGateway> {
            return ref.read(searchBehaviorGrpcGatewayProvider);
        }),
        // Rebuilt, and so announced, whenever the authority changes.
        visualScopeProvider.overrideWith([](Ref& ref) {
            return std::make_unique<VisualScopeNotifier>(visualScopeOf(ref.watch(searchAuthorityProvider)));
        }),
    };
}

} // namespace tolvane
