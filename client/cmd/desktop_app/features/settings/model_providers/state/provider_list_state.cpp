#include "features/settings/model_providers/state/provider_list_state.h"

#include <algorithm>

namespace tolvane {

ProviderListState ProviderListState::copyWith(std::optional<bool> loading,
    std::optional<QList<ProviderDetail>> list, std::optional<ProviderSettingsFailure> nextFailure,
    bool clearFailure) const
{
    ProviderListState next = *this;
    if (loading)
        next.isLoading = *loading;
    if (list)
        next.providers = std::move(*list);
    if (clearFailure)
        next.failure.reset();
    else if (nextFailure)
        next.failure = nextFailure;
    return next;
}

std::vector<std::pair<ProviderCapability, QList<ProviderDetail>>> ProviderListState::grouped() const
{
    std::vector<std::pair<ProviderCapability, QList<ProviderDetail>>> groups;
    for (const ProviderDetail& provider : providers) {
        for (const ProviderCapability capability : provider.capabilities) {
            auto group = std::find_if(groups.begin(), groups.end(),
                [capability](const auto& entry) { return entry.first == capability; });
            if (group == groups.end())
                group = groups.insert(groups.end(), {capability, {}});
            group->second.append(provider);
        }
    }
    return groups;
}

QList<ProviderDetail> ProviderListState::providersOf(ProviderCapability capability) const
{
    for (auto& [groupCapability, members] : grouped()) {
        if (groupCapability == capability)
            return members;
    }
    return {};
}

} // namespace tolvane
