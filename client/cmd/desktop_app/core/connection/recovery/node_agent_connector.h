#pragma once

// The one connection to the node agent: a single mutual-TLS channel, proven to lead to the node
// agent of this machine on every new channel and every 30 s, restored by a bounded schedule
// (1, 2, 4, 8, 16, 30 s) when a check fails.
//
//   co_await NodeAgentConnector::instance().initialize();      // start-up, once
//   auto channel = NodeAgentConnector::instance().channel();   // every facade call
//   connect(&connector, &NodeAgentConnector::connectionStateChanged, this, ...);
//
// Facade services read the channel for every call and rebuild their client when the channel
// object changes; they never terminate it. Every failure shows only as the state's error code.

#include "core/async/timer.h"
#include "core/connection/diagnostics/node_agent_diagnostic_snapshot.h"
#include "core/connection/health/health_service_client.h"
#include "core/connection/recovery/node_agent_connection_state.h"
#include "core/connection/recovery/node_agent_reconnect_scheduler.h"
#include "core/connection/recovery/shared_flight.h"
#include "core/connection/transport/local_client_channel.h"
#include "core/services/channel_provider.h"

#include <QCoro/QCoroTask>
#include <QObject>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace tolvane {

// A generated client's address on the channel it was built on (the bridge calls methods by path).
struct NodeAgentServiceClient {
    std::shared_ptr<GrpcChannel> channel;
    std::string service;  // "brivanta.client.plugins.management.PluginManagementStatusService"

    std::string method(const char* name) const { return "/" + service + "/" + name; }
};

// The connector's own plug-in management clients, built with every new channel and without
// interceptors; a getter throws ChannelNotInitializedError before the first channel.
class PluginManagementClients {
public:
    virtual ~PluginManagementClients() = default;
    virtual NodeAgentServiceClient pluginManagementStatusClient() const = 0;
    virtual NodeAgentServiceClient pluginManagementControlClient() const = 0;
    virtual NodeAgentServiceClient pluginManagementMarketClient() const = 0;
};

class NodeAgentConnector : public QObject, public ChannelProvider, public PluginManagementClients {
    Q_OBJECT

public:
    static constexpr std::chrono::seconds kHeartbeatInterval{30};
    static constexpr std::chrono::seconds kFreshProofTimeout{6};
    static constexpr std::chrono::seconds kExistingProofTimeout{2};
    static constexpr std::chrono::seconds kProofRetryTimeout{4};

    struct Options {
        // The management executable for the credentials command; the installed node agent when
        // not set.
        std::function<QString()> executable;
        std::vector<std::chrono::microseconds> delays = {std::chrono::seconds(1), std::chrono::seconds(2),
            std::chrono::seconds(4), std::chrono::seconds(8), std::chrono::seconds(16), std::chrono::seconds(30)};
    };

    static NodeAgentConnector& instance();

    NodeAgentConnector();
    explicit NodeAgentConnector(Options options, QObject* parent = nullptr);
    ~NodeAgentConnector() override;

    // Once per process: reads the port file, connects with retry, starts the heartbeat. Never
    // fails because of the node agent.
    QCoro::Task<void> initialize();
    // Single flight: drops the current channel and proves a new one; true when the first attempt
    // connected.
    QCoro::Task<bool> reconnect();

    // Throws ChannelNotInitializedError ("NodeAgentConnector 未初始化，请先调用 initialize()").
    std::shared_ptr<LocalClientChannel> channel() const;
    std::shared_ptr<GrpcChannel> currentChannel() const override { return channel_; }
    bool isChannelAvailable() const { return channel_ != nullptr; }
    // At the application's exit, once its event loop has returned: every call still open on the
    // channel ends now, and what awaits it unwinds (core/grpc/end_calls_now.h).
    void endCallsBeforeExit();

    // The clients on the last channel made (they outlive a cleared channel until the next one).
    NodeAgentServiceClient pluginManagementStatusClient() const override;
    NodeAgentServiceClient pluginManagementControlClient() const override;
    NodeAgentServiceClient pluginManagementMarketClient() const override;

    const NodeAgentConnectionState& state() const { return state_; }
    // False until a proof passed, after a failed check and while an attempt has dropped the channel.
    bool isSameMachine() const { return sameMachineVerified_.value_or(false); }

    // The diagnostic health check; never fails.
    QCoro::Task<NodeAgentDiagnosticSnapshot> checkHealth();

    // The address last read from the port file: "127.0.0.1" and the port, 0 when there was none.
    static QString discoveredHost();
    static int discoveredPort();

signals:
    // Every state change; the current state is not replayed.
    void connectionStateChanged(const tolvane::NodeAgentConnectionState& state);
    void connectionStatusChanged(tolvane::NodeAgentConnectionStatus status);

private:
    QCoro::Task<std::optional<int>> loadPortFromFile(bool log);
    QCoro::Task<bool> connectWithRetry();
    QCoro::Task<bool> runReconnectAttempt(int generation, int attempt);
    QCoro::Task<bool> tryConnectSingleFlight(std::function<bool()> isCurrent);
    QCoro::Task<bool> tryConnect(std::function<bool()> isCurrent);
    QCoro::Task<void> createChannel(std::function<bool()> isCurrent);
    QCoro::Task<void> verifyOnce(std::chrono::milliseconds timeout);
    QCoro::Task<void> heartbeatTick();
    QCoro::Task<bool> doReconnect();
    void startHeartbeat();
    void onReconnectExhausted(int generation, int attempts);
    void clearChannel();
    void updateState(const NodeAgentConnectionState& state);
    NodeAgentServiceClient pluginClient(const char* service) const;

    Options options_;
    std::shared_ptr<LocalClientChannel> channel_;
    std::unique_ptr<HealthServiceClient> healthClient_;
    std::shared_ptr<LocalClientChannel> pluginClientsChannel_;
    bool initialized_ = false;
    NodeAgentConnectionState state_;
    Timer heartbeat_;
    std::unique_ptr<NodeAgentReconnectScheduler> scheduler_;
    quint64 pingSequence_ = 0;
    std::shared_ptr<SharedFlight<bool>> inFlightVerification_;
    std::shared_ptr<SharedFlight<bool>> inFlightReconnect_;
    int lifecycleGeneration_ = 0;
    std::optional<bool> sameMachineVerified_;
    std::optional<int> port_;
};

} // namespace tolvane
