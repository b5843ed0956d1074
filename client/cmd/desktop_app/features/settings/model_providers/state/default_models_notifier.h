#pragma once

// The default provider of each capability. Neither call throws: a failed load shows no defaults,
// a failed change leaves them as they were and returns its kind.

#include "features/settings/model_providers/state/provider_settings_failure.h"

#include "features/model_providers/data/provider_gateway.h"

#include "core/state/notifier.h"

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

namespace tolvane {

class DefaultModelsNotifier : public Notifier<DefaultProviders> {
    Q_OBJECT
public:
    explicit DefaultModelsNotifier(std::shared_ptr<ProviderGateway> gateway);

    QCoro::Task<void> load();
    QCoro::Task<std::optional<ProviderSettingsFailure>> setDefault(ProviderCapability capability, QString providerId);

private:
    std::shared_ptr<ProviderGateway> gateway_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace tolvane
