#pragma once

// The configured providers as the settings page shows them. A failed reload keeps the last good
// list and records why.

#include "features/settings/model_providers/state/provider_settings_failure.h"

#include "features/model_providers/data/provider_detail.h"

#include <QList>

#include <optional>
#include <utility>
#include <vector>

namespace tolvane {

struct ProviderListState {
    bool isLoading = false;
    QList<ProviderDetail> providers;
    std::optional<ProviderSettingsFailure> failure;

    // `clearFailure` wins over `failure`.
    ProviderListState copyWith(std::optional<bool> isLoading = std::nullopt,
        std::optional<QList<ProviderDetail>> providers = std::nullopt,
        std::optional<ProviderSettingsFailure> failure = std::nullopt, bool clearFailure = false) const;

    // Each capability with the providers that declare it, in list order; a provider with several
    // capabilities is under each, one declaring a capability twice is listed twice.
    std::vector<std::pair<ProviderCapability, QList<ProviderDetail>>> grouped() const;
    // The providers under `capability` in grouped().
    QList<ProviderDetail> providersOf(ProviderCapability capability) const;

    bool operator==(const ProviderListState&) const = default;
};

} // namespace tolvane
