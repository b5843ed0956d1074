/*
 * Keeps a verified channel to the node agent on the local host: it reads the port from a file,
 * loads credentials, builds the channel, proves its health and repeats that proof on a heartbeat.
 * initialize() and reconnect() go through connectWithRetry() to the scheduler, which calls back
 * into runReconnectAttempt(), while the heartbeat goes directly to tryConnectSingleFlight(). Both
 * paths end in tryConnect(), which publishes the outcome through updateState(). A coroutine can be
 * overtaken while it is suspended, so generations are compared again after an await.
 */
#include "core/connection/recovery/node_agent_connector.h"

#include "core/async/clock.h"
#include "core/async/guarded_launch.h"
#include "core/connection/recovery/node_agent_failure_code.h"
#include "core/connection/security/local_health_verification.h"
#include "core/connection/transport/local_node_agent_identity.h"
#include "core/connection/transport/local_transport_error.h"
#include "core/file/paths/app_dir.h"
#include "core/grpc/end_calls_now.h"
#include "core/log/tagged_logger.h"
#include "core/services/diagnostic_id.h"
#include "core/update/component_paths.h"

namespace tolvane {

namespace {

using brivanta::client::common::ErrorCode;
using brivanta::client::common::ERROR_CODE_INTERNAL_ERROR;
using brivanta::client::common::ERROR_CODE_LOCAL_CREDENTIALS_UNAVAILABLE;
using brivanta::client::common::ERROR_CODE_LOCAL_DISCOVERY_UNAVAILABLE;
using brivanta::client::common::ERROR_CODE_SERVICE_UNAVAILABLE;
using brivanta::client::common::ERROR_CODE_SUCCESS;
using brivanta::client::common::ERROR_CODE_UNSPECIFIED;

// Deadline for the one call in checkHealth(); the connection proofs have timeouts of their own.
constexpr std::chrono::seconds kDiagnosticCheckTimeout{3};

const TaggedLogger& logger()
{
    static const TaggedLogger instance(QStringLiteral("NodeAgentConn"));
    return instance;
}

// Last port read from the file, shared by every connector in the process; 0 stands for no usable
// port.
int discoveredPortValue = 0;

// Log lines are composed outside the coroutines (GCC 12 mis-compiles string literals there).
void logPortMissing()
{
    logger().w(QStringLiteral("端口文件不存在或无效，等待有效本地发现信息"));
}

void logPortLoaded(int port)
{
    logger().i(QStringLiteral("从端口文件加载: 127.0.0.1:%1").arg(port));
}

void logFirstConnectFailed(ErrorCode code)
{
    logger().e(QStringLiteral("首次连接失败，已进入有界指数退避: code=%1").arg(stableDiagnosticId(code)));
}

void logRetryNotice()
{
    logger().w(QStringLiteral("本地心跳短时超时，正在同一连接复核健康状态"));
}

void logRetryPassed()
{
    logger().i(QStringLiteral("本地健康复核通过，保留现有连接和订阅"));
}

void logVerified(std::optional<int> port, int attempt, qint64 elapsedMs)
{
    logger().i(QStringLiteral("本地加密连接已验证: port=%1 attempt=%2 elapsed_ms=%3")
                   .arg(port.value_or(0)).arg(attempt).arg(elapsedMs));
}

void logCheckFailed(std::exception_ptr failure, ErrorCode code, std::optional<int> port, int attempt, qint64 elapsedMs)
{
    logger().e(QStringLiteral("本地连接检查失败: grpc_code=%1 diagnostic=%2 port=%3 attempt=%4 elapsed_ms=%5")
                   .arg(grpcFailureStatusName(failure), stableDiagnosticId(code))
                   .arg(port.value_or(0)).arg(attempt).arg(elapsedMs));
}

void logOtherFailure(const QString& prefix, std::exception_ptr failure)
{
    logger().e(prefix + failureTypeName(failure));
}

void logHeartbeatLost()
{
    logger().e(QStringLiteral("心跳检测到断连，进入重连循环"));
}

void logHealthCheckFailed(std::exception_ptr failure, ErrorCode code)
{
    logger().e(QStringLiteral("健康检查失败: grpc_code=%1 diagnostic=%2")
                   .arg(grpcFailureStatusName(failure), stableDiagnosticId(code)));
}

// Raises a local cause as a transport error, so it takes the same catch path in tryConnect() as a
// failed call.
[[noreturn]] void failLocal(ErrorCode code)
{
    throw localTransportError(code);
}

QString connectFailurePrefix()
{
    return QStringLiteral("连接失败: type=");
}

QString healthFailurePrefix()
{
    return QStringLiteral("健康检查失败: type=");
}

QString installedExecutable()
{
    return ComponentPaths::current().nodeAgentPath();
}

} // namespace

// The instance is never deleted, so its destructor does not run at process exit;
// endCallsBeforeExit() ends the calls on its channel instead.
NodeAgentConnector& NodeAgentConnector::instance()
{
    static NodeAgentConnector* connector = new NodeAgentConnector();
    return *connector;
}

NodeAgentConnector::NodeAgentConnector(Options options, QObject* parent)
    : QObject(parent), options_(std::move(options))
{
    // The executable is a function and not a path: createChannel() calls it for each new channel.
    if (!options_.executable) {
        options_.executable = installedExecutable;
    }
    scheduler_ = std::make_unique<NodeAgentReconnectScheduler>(
        [this](int generation, int attempt) { return runReconnectAttempt(generation, attempt); },
        [this](int generation, int attempts) { onReconnectExhausted(generation, attempts); }, options_.delays);
}

NodeAgentConnector::NodeAgentConnector() : NodeAgentConnector(Options{}) {}

NodeAgentConnector::~NodeAgentConnector() = default;

QString NodeAgentConnector::discoveredHost()
{
    return QString::fromLatin1(kLocalHost);
}

int NodeAgentConnector::discoveredPort()
{
    return discoveredPortValue;
}

// Throws between clearChannel() and the next successful createChannel(), so callers must expect it
// during a reconnect as well as before the first connection.
std::shared_ptr<LocalClientChannel> NodeAgentConnector::channel() const
{
    if (!channel_) {
        throw ChannelNotInitializedError();
    }
    return channel_;
}

// clearChannel() leaves pluginClientsChannel_ in place, so during a reconnect these clients still
// get the previous channel, where channel() would throw. This throws only until a first channel
// has been created.
NodeAgentServiceClient NodeAgentConnector::pluginClient(const char* service) const
{
    if (!pluginClientsChannel_) {
        throw ChannelNotInitializedError();
    }
    return NodeAgentServiceClient{pluginClientsChannel_, service};
}

NodeAgentServiceClient NodeAgentConnector::pluginManagementStatusClient() const
{
    return pluginClient("brivanta.client.plugins.management.PluginManagementStatusService");
}

NodeAgentServiceClient NodeAgentConnector::pluginManagementControlClient() const
{
    return pluginClient("brivanta.client.plugins.management.PluginManagementControlService");
}

NodeAgentServiceClient NodeAgentConnector::pluginManagementMarketClient() const
{
    return pluginClient("brivanta.client.plugins.management.PluginManagementMarketService");
}

// Equal states are dropped: a passing heartbeat produces connected, success, attempt 0 again, and
// no signal goes out.
void NodeAgentConnector::updateState(const NodeAgentConnectionState& state)
{
    if (state == state_) {
        return;
    }
    // Stored before the signals, so a directly connected slot that asks the connector sees the new
    // state.
    state_ = state;
    emit connectionStateChanged(state_);
    emit connectionStatusChanged(state_.status);
}

// A port below 1 counts as missing. If the file yields 0, port_ is emptied, discoveredPort()
// returns 0 and the result is nullopt, so no earlier port survives and createChannel() fails with
// the discovery code.
QCoro::Task<std::optional<int>> NodeAgentConnector::loadPortFromFile(bool log)
{
    const std::optional<int> port = co_await AppDir::readNodeAgentPort(log);
    if (!port || *port < 1) {
        if (log) {
            logPortMissing();
        }
        port_.reset();
        discoveredPortValue = 0;
        co_return std::nullopt;
    }
    discoveredPortValue = *port;
    port_ = port;
    if (log) {
        logPortLoaded(*port);
    }
    co_return port;
}

QCoro::Task<void> NodeAgentConnector::initialize()
{
    if (initialized_) {
        co_return;
    }
    // When two calls overlap in the port load, the later one wins: the first resumes with
    // generation n, finds n+1 and leaves without connecting. initialized_ is set after this check,
    // so it cannot stop the second call.
    const int generation = ++lifecycleGeneration_;
    co_await loadPortFromFile(true);
    if (generation != lifecycleGeneration_) {
        co_return;
    }
    initialized_ = true;
    // The result is not needed here: the heartbeat starts either way, and its ticks do nothing
    // until the state is connected.
    co_await connectWithRetry();
    startHeartbeat();
}

QCoro::Task<bool> NodeAgentConnector::connectWithRetry()
{
    // Clears the error code of an earlier run. runReconnectAttempt() carries the code from attempt
    // to attempt and onReconnectExhausted() reports it, so an old cause would otherwise show up in
    // the new run.
    updateState({NodeAgentConnectionStatus::connecting, ERROR_CODE_UNSPECIFIED, 0});
    const bool connected = co_await scheduler_->restartNow();
    if (!connected) {
        logFirstConnectFailed(state_.errorCode);
    }
    co_return connected;
}

// sameMachineVerified_ has three values: empty while nothing is known, false after a failed check
// and true after a passed one.
void NodeAgentConnector::clearChannel()
{
    channel_.reset();
    healthClient_.reset();
    sameMachineVerified_.reset();
}

void NodeAgentConnector::endCallsBeforeExit()
{
    if (channel_) {
        endCallsNow(*channel_, localChannelTerminationStatus());
    }
}

// Replaces the channel on each attempt, so tryConnect() takes its fresh path. A false result means
// either that the check failed or that a newer run has taken over.
QCoro::Task<bool> NodeAgentConnector::runReconnectAttempt(int generation, int attempt)
{
    const auto isCurrent = [this, generation] { return scheduler_->isCurrent(generation); };
    if (!isCurrent()) {
        co_return false;
    }
    // The last error code stays visible while retrying: a second attempt after a service failure
    // shows connecting, that code and attempt 2.
    updateState({NodeAgentConnectionStatus::connecting, state_.errorCode, attempt});
    co_await loadPortFromFile(false);
    if (!isCurrent()) {
        co_return false;
    }
    if (channel_) {
        // Calls still running on it fail as replaced (4012).
        channel_->terminate();
    }
    // Asked again after terminate(), so an overtaken attempt does not clear a channel that belongs
    // to a newer run.
    if (!isCurrent()) {
        co_return false;
    }
    clearChannel();
    auto verifying = tryConnectSingleFlight(isCurrent);
    co_return co_await std::move(verifying);
}

// Waits for a verification still in progress and then starts its own. The earlier result is not
// reused, since it was judged by another caller's isCurrent; its failure is ignored here because
// its own caller receives it.
QCoro::Task<bool> NodeAgentConnector::tryConnectSingleFlight(std::function<bool()> isCurrent)
{
    if (inFlightVerification_ && !inFlightVerification_->isDone()) {
        const auto earlier = inFlightVerification_;
        try {
            co_await earlier->wait();
        } catch (...) {
        }
    }
    // The wait may have outlasted this caller's run.
    if (!isCurrent()) {
        co_return false;
    }
    const auto flight = SharedFlight<bool>::start(tryConnect(isCurrent));
    inFlightVerification_ = flight;
    std::exception_ptr failure;
    bool result = false;
    try {
        result = co_await flight->wait();
    } catch (...) {
        failure = std::current_exception();
    }
    // Another caller may have stored its own flight by now; only this one is cleared. The failure
    // is held back until then and rethrown below.
    if (inFlightVerification_ == flight) {
        inFlightVerification_.reset();
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
    co_return result;
}

QCoro::Task<void> NodeAgentConnector::verifyOnce(std::chrono::milliseconds timeout)
{
    // The local copies keep the channel and client alive if clearChannel() runs during the await.
    // Each proof takes a new sequence number, a retry included.
    const auto channel = channel_;
    if (!channel || !healthClient_) {
        throw ChannelNotInitializedError();
    }
    const HealthServiceClient health = *healthClient_;
    co_await verifyLocalHealth(health, *channel, ++pingSequence_, timeout);
}

// Verifies the existing channel, or creates one first. Failures inside the check do not escape:
// they are logged, published as connecting with a code, and returned as false.
QCoro::Task<bool> NodeAgentConnector::tryConnect(std::function<bool()> isCurrent)
{
    const qint64 started = clock().nowMs();
    // Decided before createChannel() sets both members, since the two cases could not be told
    // apart afterwards.
    const bool fresh = !channel_ || !healthClient_;
    std::exception_ptr failure;
    try {
        if (fresh) {
            auto creating = createChannel(isCurrent);
            co_await std::move(creating);
        }
        if (!isCurrent()) {
            co_return false;
        }
        LocalHealthConfirmation confirmation;
        confirmation.timeout = fresh ? kFreshProofTimeout : kExistingProofTimeout;
        // Only an existing channel gets a retry timeout, so a brief heartbeat delay is checked
        // again on the same connection and does not cost the running calls and subscriptions.
        if (!fresh) {
            confirmation.retryTimeout = kProofRetryTimeout;
        }
        confirmation.onRetry = logRetryNotice;
        confirmation.verify = [this](std::chrono::milliseconds timeout) { return verifyOnce(timeout); };
        auto confirming = confirmLocalHealth(std::move(confirmation));
        const bool passedOnRetry = co_await std::move(confirming);
        if (!isCurrent()) {
            co_return false;
        }
        if (passedOnRetry) {
            logRetryPassed();
        }
        // The agent may have moved while the proof ran. If port_ is 50000 and the file now gives
        // 50010 or nothing, the attempt fails although the health check passed.
        const std::optional<int> portNow = co_await AppDir::readNodeAgentPort(false);
        if (portNow != port_) {
            failLocal(ERROR_CODE_LOCAL_DISCOVERY_UNAVAILABLE);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        const qint64 elapsedMs = clock().nowMs() - started;
        // A failure without a mapped code is published as an internal error. Both branches log
        // even when overtaken, but change the state only for the current run. A failed heartbeat
        // goes from connected, attempt 0, to connecting with the code, still attempt 0.
        if (const auto code = nodeAgentFailureCodeForGrpc(failure)) {
            logCheckFailed(failure, *code, port_, state_.attempt, elapsedMs);
            if (isCurrent()) {
                sameMachineVerified_ = false;
                updateState(state_.copyWith(*code));
            }
        } else {
            logOtherFailure(connectFailurePrefix(), failure);
            if (isCurrent()) {
                sameMachineVerified_ = false;
                updateState(state_.copyWith(ERROR_CODE_INTERNAL_ERROR));
            }
        }
        co_return false;
    }
    // The port read above is another suspension, so the run is checked once more before success is
    // published.
    if (!isCurrent()) {
        co_return false;
    }
    sameMachineVerified_ = true;
    // Logged only on the change to connected, so passing heartbeats stay silent.
    if (state_.status != NodeAgentConnectionStatus::connected) {
        logVerified(port_, state_.attempt, clock().nowMs() - started);
    }
    updateState({NodeAgentConnectionStatus::connected, ERROR_CODE_SUCCESS, 0});
    co_return true;
}

// Returns normally without a channel when the run is overtaken, so the caller must check isCurrent
// before using channel_, as tryConnect() does.
QCoro::Task<void> NodeAgentConnector::createChannel(std::function<bool()> isCurrent)
{
    if (!port_) {
        failLocal(ERROR_CODE_LOCAL_DISCOVERY_UNAVAILABLE);
    }
    const int port = *port_;
    std::optional<LocalChannelCredentials> credentials;
    LocalChannelCredentials::LoadOptions load;
    load.executable = options_.executable();
    // Made outside the co_await expression (see probeLocalReadiness).
    auto loading = LocalChannelCredentials::load(std::move(load));
    // Whatever load() throws is dropped; the empty optional then gives the one credentials code.
    try {
        credentials = co_await std::move(loading);
    } catch (...) {
    }
    if (!credentials) {
        failLocal(ERROR_CODE_LOCAL_CREDENTIALS_UNAVAILABLE);
    }
    if (!isCurrent()) {
        co_return;
    }
    // Loading the credentials suspends, so the port is confirmed before they are paired with it.
    // An empty optional also differs from an int, so a vanished file fails too.
    const std::optional<int> portNow = co_await AppDir::readNodeAgentPort(false);
    if (portNow != port) {
        failLocal(ERROR_CODE_LOCAL_DISCOVERY_UNAVAILABLE);
    }
    if (!isCurrent()) {
        co_return;
    }
    // No await lies between these assignments, so a coroutine on the same thread cannot see the
    // new channel beside the old health client.
    sameMachineVerified_.reset();
    channel_ = std::make_shared<LocalClientChannel>(*credentials, port);
    healthClient_ = std::make_unique<HealthServiceClient>(channel_);
    pluginClientsChannel_ = channel_;
}

void NodeAgentConnector::startHeartbeat()
{
    heartbeat_ = clock().periodic(std::chrono::milliseconds(kHeartbeatInterval).count(), this,
        [this] { launchGuarded(heartbeatTick()); });
}

QCoro::Task<void> NodeAgentConnector::heartbeatTick()
{
    // While connecting, the scheduler is at work; in the error state the heartbeat must not revive
    // the connection, which is left to reconnect().
    if (state_.status != NodeAgentConnectionStatus::connected) {
        co_return;
    }
    const int generation = lifecycleGeneration_;
    auto verifying = tryConnectSingleFlight([this, generation] { return generation == lifecycleGeneration_; });
    const bool passed = co_await std::move(verifying);
    // By now tryConnect() has published the failure code for a failed check, and the scheduler
    // takes over the retries.
    if (!passed) {
        logHeartbeatLost();
        scheduler_->startAfterFailure();
    }
}

void NodeAgentConnector::onReconnectExhausted(int generation, int attempts)
{
    // A run that was replaced must not put its error over the state of the newer one.
    if (generation != scheduler_->generation()) {
        return;
    }
    // Keeps the last known cause, with service unavailable as the fallback, so the error state
    // does not carry an unspecified code.
    const ErrorCode code = state_.errorCode == ERROR_CODE_UNSPECIFIED ? ERROR_CODE_SERVICE_UNAVAILABLE : state_.errorCode;
    updateState({NodeAgentConnectionStatus::error, code, attempts});
}

QCoro::Task<bool> NodeAgentConnector::reconnect()
{
    // Overlapping requests share one run: two quick calls start doReconnect() once, and both
    // receive its result.
    if (!inFlightReconnect_ || inFlightReconnect_->isDone()) {
        inFlightReconnect_ = SharedFlight<bool>::start(doReconnect());
    }
    // Held locally because a later call may replace the member once this flight is done.
    const auto flight = inFlightReconnect_;
    co_return co_await flight->wait();
}

QCoro::Task<bool> NodeAgentConnector::doReconnect()
{
    const int generation = lifecycleGeneration_;
    co_await loadPortFromFile(false);
    // An initialize() that began during the port load does its own connecting, so this run gives
    // way.
    if (generation != lifecycleGeneration_) {
        co_return false;
    }
    co_return co_await connectWithRetry();
}

// Takes a diagnostic reading without touching the connection state or starting a retry. Failures
// come back as a snapshot and not as an exception.
QCoro::Task<NodeAgentDiagnosticSnapshot> NodeAgentConnector::checkHealth()
{
    const QDateTime checkedAt = clock().nowUtc();
    if (!healthClient_ || state_.status != NodeAgentConnectionStatus::connected) {
        // Without a connection no call is made. Success and unspecified are replaced, so a failure
        // snapshot from here does not carry either.
        const ErrorCode code = state_.errorCode == ERROR_CODE_UNSPECIFIED || state_.errorCode == ERROR_CODE_SUCCESS
            ? ERROR_CODE_SERVICE_UNAVAILABLE
            : state_.errorCode;
        co_return NodeAgentDiagnosticSnapshot::failure(code, checkedAt, state_.attempt);
    }
    // Copied for the same reason as in verifyOnce(): a reconnect may clear the members during the
    // call.
    const auto channel = channel_;
    const HealthServiceClient health = *healthClient_;
    brivanta::client::health::HealthCheckRequest request;
    request.set_source_type(brivanta::client::health::SOURCE_TYPE_VELARO_UI);
    request.set_include_details(false);
    CallOptions options;
    options.timeout = kDiagnosticCheckTimeout;
    const qint64 started = clock().nowMs();
    std::exception_ptr failure;
    auto checking = health.check(std::move(request), std::move(options), this);
    try {
        const auto result = co_await std::move(checking);
        const std::chrono::milliseconds roundTrip(clock().nowMs() - started);
        // A failed status goes through the catch below, so it is classified together with errors
        // thrown by the call itself.
        if (!result.ok()) {
            channel->throwCallFailure(result.status);
        }
        co_return NodeAgentDiagnosticSnapshot::fromCheck(result.response, checkedAt, state_.attempt, roundTrip);
    } catch (...) {
        failure = std::current_exception();
    }
    // Failures report their duration as well: a call that runs into the 3-second deadline shows a
    // round trip of about 3000 ms.
    const std::chrono::milliseconds roundTrip(clock().nowMs() - started);
    if (const auto code = nodeAgentFailureCodeForGrpc(failure)) {
        logHealthCheckFailed(failure, *code);
        co_return NodeAgentDiagnosticSnapshot::failure(*code, checkedAt, state_.attempt, roundTrip);
    }
    logOtherFailure(healthFailurePrefix(), failure);
    co_return NodeAgentDiagnosticSnapshot::failure(ERROR_CODE_INTERNAL_ERROR, checkedAt, state_.attempt, roundTrip);
}

} // namespace tolvane
