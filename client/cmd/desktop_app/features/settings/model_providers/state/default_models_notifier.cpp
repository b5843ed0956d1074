#include "features/settings/model_providers/state/default_models_notifier.h"

#include <algorithm>

namespace tolvane {

DefaultModelsNotifier::DefaultModelsNotifier(std::shared_ptr<ProviderGateway> gateway) : gateway_(std::move(gateway)) {}

QCoro::Task<void> DefaultModelsNotifier::load()
{
    const std::weak_ptr<bool> alive = alive_;
    DefaultProviders loaded;
    try {
        loaded = co_await gateway_->getAllDefaultModels();
    } catch (...) {
        reportProviderSettingsFailure(ProviderSettingsFailure::loadDefaults, std::current_exception());
        loaded = {};
    }
    if (!alive.expired())
        setState(std::move(loaded));
}

QCoro::Task<std::optional<ProviderSettingsFailure>> DefaultModelsNotifier::setDefault(ProviderCapability capability,
    QString providerId)
{
    const std::weak_ptr<bool> alive = alive_;
    try {
        co_await gateway_->setDefaultModel(capability, providerId);
    } catch (...) {
        reportProviderSettingsFailure(ProviderSettingsFailure::setDefault, std::current_exception());
        co_return ProviderSettingsFailure::setDefault;
    }
    if (alive.expired())
        co_return std::nullopt;
    DefaultProviders next = state();
    auto entry = std::find_if(next.entries.begin(), next.entries.end(),
        [capability](const auto& pair) { return pair.first == capability; });
    if (entry == next.entries.end())
        next.entries.append({capability, providerId});
    else
        entry->second = providerId;
    setState(std::move(next));
    co_return std::nullopt;
}

} // namespace tolvane
