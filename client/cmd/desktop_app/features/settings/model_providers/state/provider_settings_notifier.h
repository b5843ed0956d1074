#pragma once

// The configured providers behind the settings page. Every change that may have touched the list
// ends in a reload, and every reload (and every new report) makes the app-wide provider and model
// lists load again, so each screen that offers a model sees the change.
//
//   ProviderSettingsNotifier& providers = scope.read(providerSettingsProvider);
//   launchGuarded(providers.refresh());
//   const ProviderMutationResult result = co_await providers.addProvider(draft);  // may throw ProviderSettingsException

#include "features/settings/model_providers/state/provider_list_state.h"

#include "features/model_providers/data/provider_gateway.h"

#include "core/state/notifier.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>

namespace tolvane {

class ProviderSettingsNotifier : public Notifier<ProviderListState> {
    Q_OBJECT
public:
    // `invalidateSharedProviders` makes the app-wide provider and model lists reload.
    ProviderSettingsNotifier(std::shared_ptr<ProviderGateway> gateway, std::function<void()> invalidateSharedProviders);

    // Never throws; a failure is kept in the state beside the last good list.
    QCoro::Task<void> refresh();
    // Throw ProviderSettingsException (createProvider, updateProvider). A result whose validation
    // did not pass is returned as it is and leaves the list alone.
    QCoro::Task<ProviderMutationResult> addProvider(NewProvider provider);
    QCoro::Task<ProviderMutationResult> updateProvider(ProviderUpdate update);
    // Nothing on success, else removeProvider.
    QCoro::Task<std::optional<ProviderSettingsFailure>> removeProvider(QString providerId);
    // Throws ProviderSettingsException (validateProvider).
    QCoro::Task<ProviderValidationReport> testProvider(QString providerId);
    void applyValidationReport(const QString& providerId, const ProviderValidationReport& report);

private:
    QCoro::Task<ProviderMutationResult> mutate(QCoro::Task<ProviderMutationResult> call, ProviderSettingsFailure kind);
    void invalidateSharedProviders();

    std::shared_ptr<ProviderGateway> gateway_;
    std::function<void()> invalidateShared_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace tolvane
