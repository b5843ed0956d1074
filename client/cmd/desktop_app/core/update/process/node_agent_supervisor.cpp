#include "core/update/process/node_agent_supervisor.h"

#include "core/async/clock.h"
#include "core/async/delay.h"
#include "core/async/event_loop_turn.h"
#include "core/async/timeout_error.h"
#include "core/log/tagged_logger.h"
#include "core/process/bounded_process.h"
#include "core/process/child_process.h"
#include "core/process/process_errors.h"
#include "core/update/process/management_command.h"
#include "core/update/process/node_agent_exit_timeout.h"
#include "core/update/process/process_record_file.h"
#include "core/async/shared_outcome.h"
#include "core/utils/app_errors.h"
#include "core/utils/posix_path.h"

#include <QDir>
#include <QFile>

#include <nlohmann/json.hpp>

namespace tolvane {

namespace {

const TaggedLogger& logger()
{
    static const TaggedLogger log(QStringLiteral("NodeAgentSupervisor"));
    return log;
}

const QString kService = QStringLiteral("service");

}  // namespace

NodeAgentSupervisor::NodeAgentSupervisor(ComponentPaths paths, Options options)
    : m_paths(std::move(paths)), m_options(std::move(options))
{
}

NodeAgentSupervisor::~NodeAgentSupervisor() = default;

QCoro::Task<void> NodeAgentSupervisor::ensureStarted()
{
    // Held here, not read back from the member: a start that fails at once has already cleared it.
    std::shared_ptr<SharedOutcome<void>> outcome = m_startInFlight;
    if (!outcome) {
        outcome = std::make_shared<SharedOutcome<void>>();
        m_startInFlight = outcome;
        prepareAndStart(outcome);
    }
    co_await outcome->wait();
}

QCoro::Task<void> NodeAgentSupervisor::prepareAndStart(std::shared_ptr<SharedOutcome<void>> outcome)
{
    // Every caller sees the start in flight before any of its work begins.
    co_await nextEventLoopTurn();
    std::exception_ptr failure;
    try {
        if (m_options.prepareComponents) {
            co_await m_options.prepareComponents();
        } else {
            co_await prepareRuntimeComponents();
        }
        co_await startIfNeeded();
    } catch (...) {
        failure = std::current_exception();
    }
    if (m_startInFlight == outcome) {
        m_startInFlight.reset();
    }
    outcome->finish(failure);
}

QCoro::Task<void> NodeAgentSupervisor::startIfNeeded()
{
    const std::optional<NodeProcessRecord> record = co_await readProcessRecord();
    if (record && co_await processControl().isAlive(*record)) {
        if (processModeMarkerExists()) {
            co_await waitUntilReady(kReadyWait);
            co_return;
        }
        const auto status = co_await backgroundServiceStatus(true);
        if (!status) {
            throw StateError(QStringLiteral("无法核验后台服务状态，保留当前进程"));
        }
        if (status->installed && status->running) {
            co_await waitUntilReady(kReadyWait);
            co_return;
        }
        // A leftover of process mode: the service takes its place.
        co_await processControl().stop(*record);
        co_await waitForProcessExit(*record, kStopWait);
    }
    if (!QFile::exists(m_paths.nodeAgentPath())) {
        throw StateError(QStringLiteral("Node Agent 运行副本不存在"));
    }
    if (!processModeMarkerExists() && co_await tryBackgroundService()) {
        co_return;
    }
    co_await startFallbackProcess();
}

QCoro::Task<bool> NodeAgentSupervisor::tryBackgroundService()
{
    std::exception_ptr failure;
    try {
        co_await ensureBackgroundService();
        co_await waitUntilReady(kServiceReadyWait);
        logger().i(QStringLiteral("系统后台服务已就绪"));
        co_return true;
    } catch (...) {
        failure = std::current_exception();
    }
    const auto status = co_await backgroundServiceStatus(false);
    if (status && status->running) {
        logger().w(QStringLiteral("系统后台服务仍在启动，延长就绪等待"), {.error = LogError(failure)});
        co_await waitUntilReady(kReadyWait);
        logger().i(QStringLiteral("系统后台服务已就绪"));
        co_return true;
    }
    logger().w(QStringLiteral("系统后台服务启动失败，切换为进程模式"), {.error = LogError(failure)});
    co_return false;
}

QCoro::Task<void> NodeAgentSupervisor::ensureBackgroundService()
{
    const auto status = co_await backgroundServiceStatus(false);
    if (!status || !status->installed) {
        const QStringList install = commandWords({"install", "--executable"}) << m_paths.nodeAgentPath();
        co_await runServiceCommand(install);
    } else if (!status->running) {
        co_await runServiceCommand(QStringList(QStringLiteral("start")));
    }
}

QCoro::Task<void> NodeAgentSupervisor::startFallbackProcess()
{
    const QString executable = m_paths.nodeAgentPath();
    ChildProcess::startDetached(SpawnRequest{executable, {}, dirnamePosix(executable), std::nullopt});
    co_await waitUntilReady(kReadyWait);
    logger().i(QStringLiteral("已用降级进程模式启动 Node Agent"));
}

QCoro::Task<void> NodeAgentSupervisor::waitUntilReady(std::chrono::milliseconds timeout)
{
    co_await m_options.waitForReadiness(
        m_paths, [this] { return readProcessRecord(); },
        [this](const NodeProcessRecord& record) { return processControl().isAlive(record); }, timeout);
}

QCoro::Task<void> NodeAgentSupervisor::waitForStartupOrReady()
{
    const std::shared_ptr<SharedOutcome<void>> outcome = m_startInFlight;
    if (outcome) {
        co_await outcome->wait();
    } else {
        co_await waitUntilReady(kReadyWait);
    }
}

QCoro::Task<bool> NodeAgentSupervisor::isRunning()
{
    const std::optional<NodeProcessRecord> record = co_await readProcessRecord();
    if (record && co_await processControl().isAlive(*record)) {
        co_return true;
    }
    if (!QFile::exists(m_paths.nodeAgentPath()) && !QFile::exists(m_paths.bundledNodeAgentPath())) {
        co_return false;
    }
    const auto status = co_await backgroundServiceStatus(false);
    if (!status) {
        throw StateError(QStringLiteral("无法核验后台服务状态"));
    }
    co_return status->running;
}

QCoro::Task<std::optional<qint64>> NodeAgentSupervisor::stop()
{
    const std::optional<NodeProcessRecord> record = co_await readProcessRecord();
    const auto status = co_await backgroundServiceStatus(true);
    if (!status) {
        throw StateError(QStringLiteral("无法核验后台服务状态，未停止 Node Agent"));
    }
    if (status->installed) {
        co_await runServiceCommand(QStringList(QStringLiteral("stop")));
        if (!record) {
            co_return std::nullopt;
        }
        // A process that the service did not report is a leftover of process mode.
        if (!status->running && co_await processControl().isAlive(*record)) {
            co_await processControl().stop(*record);
        }
        co_await waitForProcessExit(*record, kStopWait);
        co_return record->pid;
    }
    if (record && co_await processControl().isAlive(*record)) {
        co_await processControl().stop(*record);
        co_await waitForProcessExit(*record, kStopWait);
        co_return record->pid;
    }
    co_return std::nullopt;
}

QCoro::Task<void> NodeAgentSupervisor::stopOnClientExit()
{
    // The background service outlives the app on purpose.
    if (processModeMarkerExists()) {
        co_await stop();
    }
}

QCoro::Task<bool> NodeAgentSupervisor::isBackgroundServiceEnabled()
{
    co_return !processModeMarkerExists();
}

QCoro::Task<void> NodeAgentSupervisor::setBackgroundServiceEnabled(bool enabled)
{
    QDir().mkpath(dirnamePosix(m_paths.backgroundServiceDisabledMarker()));
    const bool wasEnabled = !processModeMarkerExists();
    std::exception_ptr failure;
    try {
        if (enabled) {
            removeProcessModeMarker();
            co_await stop();
            co_await startIfNeeded();
            const auto status = co_await backgroundServiceStatus(false);
            if (!status || !status->installed || !status->running) {
                throw StateError(QStringLiteral("Node Agent 系统后台服务未进入运行状态"));
            }
        } else {
            writeProcessModeMarker();
            const auto status = co_await backgroundServiceStatus(false);
            if (status && status->installed) {
                std::optional<NodeProcessRecord> record;
                if (status->running) {
                    record = co_await readProcessRecord();
                }
                co_await runServiceCommand(QStringList(QStringLiteral("uninstall")));
                if (record) {
                    co_await waitForProcessExit(*record, kReadyWait);
                }
            }
            co_await startIfNeeded();
        }
        co_await waitUntilReady(kReadyWait);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        co_await restoreModeAfterFailedSwitch(wasEnabled);
        std::rethrow_exception(failure);
    }
}

QCoro::Task<void> NodeAgentSupervisor::restoreModeAfterFailedSwitch(bool wasEnabled)
{
    try {
        if (wasEnabled) {
            removeProcessModeMarker();
        } else {
            writeProcessModeMarker();
        }
        co_await startIfNeeded();
    } catch (...) {
        logger().e(QStringLiteral("后台服务模式切换失败后的运行时恢复也失败"), {.error = LogError(std::current_exception())});
    }
}

QCoro::Task<std::optional<NodeAgentBackgroundServiceStatus>> NodeAgentSupervisor::backgroundServiceStatus(
    bool requireKnown)
{
    const std::optional<ProcessResult> result = co_await runServiceCommand(QStringList(QStringLiteral("status")), requireKnown);
    if (!result || result->exitCode != 0) {
        co_return std::nullopt;
    }
    const auto value = nlohmann::json::parse(result->standardOutput.toStdString(), nullptr, false);
    std::optional<NodeAgentBackgroundServiceStatus> status;
    if (value.is_object()) {
        try {
            status = NodeAgentBackgroundServiceStatus::fromJson(value);
        } catch (const FormatError&) {
            if (requireKnown) {
                throw;
            }
        }
    } else if (requireKnown) {
        throw FormatError(QStringLiteral("后台服务状态格式无效"));
    }
    co_return status;
}

QCoro::Task<std::optional<ProcessResult>> NodeAgentSupervisor::runServiceCommand(QStringList arguments,
                                                                                  bool throwOnFailure)
{
    const QString executable = managementExecutable();
    const QString subCommand = arguments.value(0);
    std::optional<ProcessResult> result;
    try {
        result = co_await runManagementCommand(executable, QStringList(kService) + arguments);
    } catch (const ProcessStartError&) {
        if (throwOnFailure) {
            throw;
        }
    } catch (const BoundedProcessTimeout&) {
        if (throwOnFailure) {
            throw;
        }
    } catch (const TimeoutError&) {
        if (throwOnFailure) {
            throw;
        }
    }
    if (result && result->exitCode != 0 && throwOnFailure) {
        throw StateError(QStringLiteral("node_agent service ") + subCommand + QStringLiteral(" 失败: ") +
                         result->standardError);
    }
    co_return result;
}

QCoro::Task<void> NodeAgentSupervisor::waitForProcessExit(NodeProcessRecord record, std::chrono::milliseconds timeout)
{
    const qint64 deadline = clock().nowMs() + timeout.count();
    bool warned = false;
    while (clock().nowMs() < deadline) {
        std::optional<bool> alive;
        try {
            alive = co_await processControl().isAlive(record);
        } catch (const StateError& error) {
            if (!warned) {
                warned = true;
                logger().w(QStringLiteral("停止后暂时无法核验进程，继续等待退出"), {.error = error});
            }
        }
        if (alive == false) {
            co_return;
        }
        co_await delay(kExitPollInterval.count());
    }
    throw NodeAgentExitTimeout(timeout);
}

QCoro::Task<std::optional<NodeProcessRecord>> NodeAgentSupervisor::readProcessRecord() const
{
    co_return readProcessRecordFile(m_paths.nodeAgentProcessFile());
}

NodeProcessControl NodeAgentSupervisor::processControl() const
{
    return NodeProcessControl(managementExecutable());
}

QString NodeAgentSupervisor::managementExecutable() const
{
    for (const QString& candidate : {m_paths.nodeAgentPath(), m_paths.bundledNodeAgentPath()}) {
        if (QFile::exists(candidate)) {
            return candidate;
        }
    }
    throw StateError(QStringLiteral("Node Agent 运行副本与整包管理程序均不存在"));
}

bool NodeAgentSupervisor::processModeMarkerExists() const
{
    return QFile::exists(m_paths.backgroundServiceDisabledMarker());
}

void NodeAgentSupervisor::writeProcessModeMarker() const
{
    QFile marker(m_paths.backgroundServiceDisabledMarker());
    if (!marker.open(QIODevice::WriteOnly | QIODevice::Truncate) || marker.write("disabled\n") < 0 || !marker.flush()) {
        throw StateError(QStringLiteral("无法写入后台服务模式标记"));
    }
}

void NodeAgentSupervisor::removeProcessModeMarker() const
{
    const QString path = m_paths.backgroundServiceDisabledMarker();
    if (QFile::exists(path) && !QFile::remove(path)) {
        throw StateError(QStringLiteral("无法删除后台服务模式标记"));
    }
}

}  // namespace tolvane
