#pragma once

// The one LAN configuration every LAN screen reads and changes. Changes show at once and fall back
// to the configuration from before when the node agent refuses them; nothing here throws. Nothing
// runs while LAN use is not allowed (nobody signed in, or no active space), and a failed load
// reads as the default configuration: LAN off.
//
//   LanShareNotifier& lan = ref.read(lanShareConfigProvider);
//   co_await lan.toggle(QStringLiteral("share_compute"), true);
//   std::optional<QString> failed = co_await lan.setPassword(typed);

#include "features/lan_share/domain/lan_global_config.h"

#include "core/state/async_value_notifier.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

namespace tolvane {

class LanGlobalConfigGrpcService;

class LanShareNotifier final : public AsyncValueNotifier<LanGlobalConfig> {
public:
    struct Dependencies {
        std::function<QCoro::Task<LanGlobalConfig>()> load;
        const LanGlobalConfigGrpcService* service = nullptr;
        // Signed in and a non-blank active space, asked at the moment of each operation.
        std::function<bool()> canUseLan;
    };
    explicit LanShareNotifier(Dependencies dependencies);

    // Loading, then the loaded configuration (the default one while LAN use is not allowed).
    void refresh();
    // Keys: "enabled", "share_compute", "allow_api_key_sharing", "share_knowledge",
    // "share_analysis_asset_sync"; any other key changes nothing.
    QCoro::Task<void> toggle(QString key, bool value);
    // The public message of a failure, none on success; a failure leaves the state as it was.
    QCoro::Task<std::optional<QString>> setPassword(QString password);
    QCoro::Task<void> enableWithPassword(QString password);
    // 0 asks for an automatically assigned port.
    QCoro::Task<void> setGrpcPort(int port);
    QCoro::Task<void> setLocalDisplayName(QString displayName);

    // The notifier's scope is going; operations started later do nothing.
    void detach();

private:
    bool canUseLan() const;
    const LanGlobalConfig* loadedConfig() const;
    QCoro::Task<LanGlobalConfig> loadOrDefault() const;
    void show(LanGlobalConfig config);

    Dependencies deps_;
};

} // namespace tolvane
