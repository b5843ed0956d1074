/*
 * Polls until the local node agent proves ready or the time is up. Each round reads the process
 * record and the port file, tests that the process is alive, probes the port with a health ping,
 * and then reads record and port again before it accepts. A failed round leaves its code in
 * lastReason, which the final LocalReadinessTimeout carries.
 */
#include "core/connection/security/local_readiness.h"

#include "core/async/clock.h"
#include "core/async/delay.h"
#include "core/connection/health/health_service_client.h"
#include "core/connection/security/local_health_verification.h"
#include "core/connection/transport/local_client_channel.h"
#include "core/connection/transport/local_transport_error.h"
#include "core/services/grpc_public_failure.h"
#include "core/utils/posix_path.h"

#include <QFile>
#include <QFileInfo>

#include <exception>

namespace tolvane {

namespace {

using brivanta::client::common::ErrorCode;

// A port has at most five digits, so this leaves room for whitespace around it; a longer file is
// not taken for a port file.
constexpr qint64 kMaxPortFileBytes = 16;

// The public code of a gRPC failure of the probe; any other failure is rethrown.
ErrorCode probeFailureCode(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const LocalTransportGrpcError& error) {
        return grpcPublicFailureFromError(error).code;
    } catch (const GrpcError& error) {
        return grpcPublicFailureFromError(error.status).code;
    }
}

std::chrono::milliseconds elapsedSince(qint64 startedMs)
{
    return std::chrono::milliseconds(clock().nowMs() - startedMs);
}

QString readinessPortPath(const ComponentPaths& paths)
{
    return joinPosix(paths.runtimeRoot(), {QStringLiteral("node_agent"), QStringLiteral("port")});
}

// The same file as ComponentPaths::nodeAgentPath.
QString readinessExecutable(const ComponentPaths& paths)
{
    return joinPosix(paths.nodeAgentInstallTarget(), {QStringLiteral("node_agent")});
}

[[noreturn]] void throwReadinessTimeout(ErrorCode lastReason)
{
    throw LocalReadinessTimeout(lastReason);
}

} // namespace

// Gives nullopt for a file that cannot be opened, is too long or holds no port in 1 to 65535.
// "50051" with a line break gives 50051; "0", "70000" and "50051x" give nullopt.
std::optional<int> readLocalPortFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxPortFileBytes) {
        return std::nullopt;
    }
    // Asks for one byte more than allowed, so a file that grew after the size check is noticed and
    // not cut to a wrong number.
    const QByteArray bytes = file.read(kMaxPortFileBytes + 1);
    if (bytes.size() > kMaxPortFileBytes) {
        return std::nullopt;
    }
    bool ok = false;
    const int port = QString::fromUtf8(bytes).trimmed().toInt(&ok, 10);
    if (!ok || port < 1 || port > 65535) {
        return std::nullopt;
    }
    return port;
}

QString localReadinessTimeoutMessage(ErrorCode lastCode)
{
    // The number is the plain enum value: a health timeout, 4010, shows as BV-4010.
    return QStringLiteral("本地服务尚未就绪 (BV-%1)").arg(static_cast<int>(lastCode));
}

// One timeout covers both steps. Of 2000 ms, a credentials load that takes 600 ms leaves 1400 ms
// for the ping.
QCoro::Task<void> probeLocalReadiness(QString executable, int port, std::chrono::milliseconds timeout)
{
    const qint64 started = clock().nowMs();
    std::optional<LocalChannelCredentials> credentials;
    // The task is made outside the co_await expression: GCC 12 destroys temporaries passed to a
    // coroutine inside co_await twice.
    LocalChannelCredentials::LoadOptions load;
    load.executable = executable;
    load.timeout = timeout;
    auto loading = LocalChannelCredentials::load(std::move(load));
    try {
        credentials = co_await std::move(loading);
    } catch (...) {
    }
    // The empty handler above leaves the optional unset, so whatever stopped the load, the caller
    // sees one code.
    if (!credentials) {
        throw localTransportError(brivanta::client::common::ERROR_CODE_LOCAL_CREDENTIALS_UNAVAILABLE);
    }
    const std::chrono::milliseconds remaining = timeout - std::chrono::milliseconds(clock().nowMs() - started);
    // With less than a millisecond left no channel is made, and the probe counts as a health
    // timeout.
    if (remaining.count() < 1) {
        throw localTransportError(brivanta::client::common::ERROR_CODE_LOCAL_HEALTH_TIMEOUT);
    }
    auto channel = std::make_shared<LocalClientChannel>(*credentials, port);
    const HealthServiceClient health(channel);
    std::exception_ptr failure;
    // The channel is new and carries only this ping, so the fixed sequence 1 cannot be confused
    // with an earlier one.
    auto verifying = verifyLocalHealth(health, *channel, 1, remaining);
    try {
        co_await std::move(verifying);
    } catch (...) {
        // Kept instead of passed on at once, so the channel is terminated after a failure as well
        // as after a success.
        failure = std::current_exception();
    }
    channel->terminate();
    if (failure) {
        std::rethrow_exception(failure);
    }
}

// Completes only after a round that passes every step. With a timeout of 0 the loop is never
// entered, and the call throws with the discovery code set at the start.
QCoro::Task<void> waitForLocalReadiness(LocalLivenessTest isAlive, ComponentPaths paths,
    ProcessRecordReader readProcessRecord, std::chrono::milliseconds timeout, LocalReadinessProbe probe)
{
    const qint64 started = clock().nowMs();
    const QString portPath = readinessPortPath(paths);
    const QString executable = readinessExecutable(paths);
    ErrorCode lastReason = brivanta::client::common::ERROR_CODE_LOCAL_DISCOVERY_UNAVAILABLE;

    while (elapsedSince(started) < timeout) {
        const std::optional<NodeProcessRecord> record = co_await readProcessRecord();
        const std::optional<int> port = readLocalPortFile(portPath);
        bool alive = false;
        // Without both a record and a port there is nothing to probe, so the process test is
        // skipped and the round counts as failed discovery.
        if (record && port) {
            alive = co_await isAlive(*record);
        }
        if (!alive) {
            lastReason = brivanta::client::common::ERROR_CODE_LOCAL_DISCOVERY_UNAVAILABLE;
        } else {
            const std::chrono::milliseconds remaining = timeout - elapsedSince(started);
            // Leaves lastReason as the round before set it, since this round has found no failure
            // of its own.
            if (remaining.count() < 1) {
                break;
            }
            std::exception_ptr failure;
            // Capped by what is left of the whole wait: with 300 ms to go, the probe gets at most
            // 300 ms.
            const std::chrono::milliseconds probeTimeout = std::min<std::chrono::milliseconds>(kLocalReadinessProbeTimeout, remaining);
            auto probing = probe(executable, *port, probeTimeout);
            try {
                co_await std::move(probing);
            } catch (...) {
                failure = std::current_exception();
            }
            if (failure) {
                // A failure that is not a gRPC one ends the wait.
                lastReason = probeFailureCode(failure);
            } else {
                // The agent may have restarted during the probe. If the port file now says 50052
                // after 50051 was probed, or the record differs, the result belongs to an old
                // process and another round follows.
                const std::optional<NodeProcessRecord> again = co_await readProcessRecord();
                bool unchanged = again && again->encode() == record->encode() && readLocalPortFile(portPath) == port;
                if (unchanged) {
                    unchanged = co_await isAlive(*record);
                }
                if (unchanged) {
                    co_return;
                }
                lastReason = brivanta::client::common::ERROR_CODE_LOCAL_DISCOVERY_UNAVAILABLE;
            }
        }
        // Saves a last pause that could only end in the timeout.
        if (elapsedSince(started) >= timeout) {
            break;
        }
        co_await delay(kLocalReadinessPollInterval.count());
    }
    throwReadinessTimeout(lastReason);
}

} // namespace tolvane
