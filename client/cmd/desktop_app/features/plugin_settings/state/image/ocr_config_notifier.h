#pragma once

// The OCR worker's engine and queue configurations, one app-wide holder each: loaded once per
// run (when a card first shows it), updated with the whole block, reset and reloaded. Steps are
// logged under "ImageConfigProviders"; failures land in the state's error, which the next
// operation clears. The notifier reads its client from the container it is given at each step, so
// a restarted worker is reached through its new channel.
//
//   auto& engine = scope.read(engineConfigProvider);
//   engine.loadOnce(scope);
//   const bool saved = co_await engine.updateConfig(scope, config);

#include "features/plugin_settings/data/image/image_config_clients.h"

#include "core/state/notifier.h"
#include "core/grpc/call_result.h"
#include "core/state/provider.h"

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

namespace tolvane {

class ProviderContainer;

template <class Config>
struct OcrConfigState {
    bool isLoading = false;
    std::optional<Config> config;
    std::optional<QString> error;

    // The configuration stays unless given; the error is cleared unless given.
    OcrConfigState copyWith(bool loading, std::optional<Config> nextConfig = std::nullopt,
        std::optional<QString> nextError = std::nullopt) const
    {
        return {loading, nextConfig ? std::move(nextConfig) : config, std::move(nextError)};
    }

    bool operator==(const OcrConfigState& other) const
    {
        const bool sameConfig = config.has_value() == other.config.has_value()
            && (!config || config->SerializeAsString() == other.config->SerializeAsString());
        return isLoading == other.isLoading && sameConfig && error == other.error;
    }
};

// What differs between the engine and the queue block: the client, the messages and the words of
// the log lines.
struct EngineConfigKind {
    using Client = EngineConfigServiceClient;
    using Config = brivanta::client::plugins::image_ocr::config::EngineConfigData;
    static const Provider<std::shared_ptr<const Client>>& client();
    static constexpr const char* word = "engine";
    static constexpr const char* Word = "Engine";
};

struct QueueConfigKind {
    using Client = QueueConfigServiceClient;
    using Config = brivanta::client::plugins::image_ocr::config::QueueConfigData;
    static const Provider<std::shared_ptr<const Client>>& client();
    static constexpr const char* word = "queue";
    static constexpr const char* Word = "Queue";
};

template <class Kind>
class OcrConfigNotifier : public Notifier<OcrConfigState<typename Kind::Config>> {
public:
    using Config = typename Kind::Config;
    using State = OcrConfigState<Config>;

    static constexpr const char* kDisconnected = "Image service disconnected";

    // The first call of the run loads; later ones do nothing.
    void loadOnce(ProviderContainer& scope);
    QCoro::Task<void> loadConfig(ProviderContainer& scope);
    QCoro::Task<bool> updateConfig(ProviderContainer& scope, Config config);
    QCoro::Task<bool> resetConfig(ProviderContainer& scope);

private:
    using Client = typename Kind::Client;

    void set(State next) { this->setState(std::move(next)); }
    // Marks the block loading and hands out its client; without one the block shows the
    // disconnection and the step ends there.
    std::shared_ptr<const Client> begin(ProviderContainer& scope, const char* step);
    // `call` names the worker's call with %1 for the block's word ("Get%1Config").
    void showCallFailure(const CallStatus& answer, const char* call);
    void showRefusal(const QString& message, const char* call);
    bool loaded_ = false;
};

using EngineConfigNotifier = OcrConfigNotifier<EngineConfigKind>;
using QueueConfigNotifier = OcrConfigNotifier<QueueConfigKind>;
using EngineConfigState = EngineConfigNotifier::State;
using QueueConfigState = QueueConfigNotifier::State;

extern const NotifierProvider<EngineConfigNotifier> engineConfigProvider;
extern const NotifierProvider<QueueConfigNotifier> queueConfigProvider;

} // namespace tolvane
