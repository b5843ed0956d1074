#pragma once

// The local node's LAN configuration. toggle and enableWithPassword show the change at once and
// fall back to the earlier configuration when the node agent refuses it; they never throw. A
// failed password set is answered with its public message, and the configuration is read again,
// so a user never believes the channel protected when it is not.
//
//   LanShareNotifier& lan = ref.read(lanShareConfigProvider);
//   co_await lan.toggle(QStringLiteral("enabled"), true);
//   std::optional<QString> failed = co_await lan.setPassword(typed);

#include "features/lan_share/data/lan_global_config_grpc_service.h"

#include "core/state/async_value_notifier.h"

#include <QCoro/QCoroTask>

#include <optional>

namespace tolvane {

class LanShareNotifier final : public AsyncValueNotifier<LanGlobalConfig> {
public:
    explicit LanShareNotifier(const LanGlobalConfigGrpcService* service);

    void refresh();
    // Keys: "enabled", "shareCompute", "shareKnowledge", "shareAnalysisAssetSync",
    // "allowApiKeySharing"; any other key changes nothing.
    QCoro::Task<void> toggle(QString key, bool value);
    // The public message of a failure, none on success.
    QCoro::Task<std::optional<QString>> setPassword(QString password);
    QCoro::Task<void> enableWithPassword(QString password);

private:
    QCoro::Task<void> reload();

    const LanGlobalConfigGrpcService* service_;
};

} // namespace tolvane
