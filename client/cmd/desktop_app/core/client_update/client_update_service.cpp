/*
 * Carries out each update operation by running the updater executable. Checks read the current
 * versions first, pass them on the command line and parse the answer from standard output;
 * installations extend the same argument list and leave the run to the process helpers, which
 * report progress. The node agent and velaro installations go through joinSingleFlight() with a
 * slot each, while applyUpdater() starts a run per call. The coroutines use members after they
 * resume, so the service must outlive the work it has started.
 */
#include "core/client_update/client_update_service.h"

#include "core/async/event_loop_turn.h"
#include "core/async/guarded_launch.h"
#include "core/client_update/log_flush_wait.h"
#include "core/client_update/node_update_transaction.h"
#include "core/client_update/settle.h"
#include "core/log/app_log_service.h"
#include "core/update/component_versions.h"
#include "core/async/shared_outcome.h"
#include "core/utils/app_errors.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include <nlohmann/json.hpp>

#include <unistd.h>

#include <algorithm>

namespace tolvane {

namespace {

QString productVersion()
{
    return QString::fromLatin1(kUiVersion);
}

}  // namespace

namespace {

QCoro::Task<void> flushLogThenExit()
{
    // The flush has to come before _exit, which runs no destructors or exit handlers and would
    // lose lines still queued. The bound keeps a stuck log from holding the process open.
    auto flushing = waitForLogFlush(AppLogService::instance().output(), kExitLogFlushBound);
    co_await std::move(flushing);
    ::_exit(0);
}

}  // namespace

// May return before the process ends, so the caller's remaining code can still run.
void exitAfterHandoff()
{
    launchGuarded(flushLogThenExit());
}

// The two process helpers read m_options, not the moved-from parameter, so m_options must stay
// declared before them in the class.
ClientUpdateService::ClientUpdateService(ComponentPaths paths, std::shared_ptr<NodeAgentControl> nodeAgent,
                                         ClientUpdateServiceOptions options)
    : m_paths(std::move(paths)),
      m_nodeAgent(std::move(nodeAgent)),
      m_options(std::move(options)),
      m_updateProcess(m_options.startProcess),
      m_handoff(m_options.startProcess)
{
    // Filled in once here because calling an empty std::function throws; later code calls both
    // without a test.
    if (!m_options.exitProcess) {
        m_options.exitProcess = exitAfterHandoff;
    }
    if (!m_options.processId) {
        m_options.processId = [] { return QCoreApplication::applicationPid(); };
    }
}

ClientUpdateService::~ClientUpdateService() = default;

bool ClientUpdateService::isEnabled() const
{
    // A root made up only of white space counts as not configured.
    return !m_options.config.releaseBaseUrl.trimmed().isEmpty();
}

QCoro::Task<bool> ClientUpdateService::isReady() const
{
    // A directory at the updater's path does not count as ready, whereas the exists() tests
    // elsewhere would accept it.
    co_return QFileInfo(updaterPath()).isFile();
}

QString ClientUpdateService::installTarget(ClientComponent component) const
{
    switch (component) {
    case ClientComponent::updater:
        // The updater's target is the directory that holds it: for /a/b/updater this gives /a/b.
        return QFileInfo(updaterPath()).path();
    case ClientComponent::nodeAgent:
        return m_paths.nodeAgentInstallTarget();
    case ClientComponent::velaro:
        break;
    }
    return m_paths.uiInstallTarget();
}

// Shared by check and apply so that both describe a component identically. The command comes
// first, and installations append their extra flags at the end.
QStringList ClientUpdateService::onlineArguments(const QString& command, ClientComponent component,
                                                 const QString& currentVersion) const
{
    return {command,
            QStringLiteral("--base-url"),
            m_options.config.releaseBaseUrl,
            QStringLiteral("--channel"),
            m_options.config.channel,
            QStringLiteral("--component"),
            wireName(component),
            QStringLiteral("--current-version"),
            currentVersion,
            QStringLiteral("--install-root"),
            m_paths.updateRoot(wireName(component)),
            QStringLiteral("--target-path"),
            installTarget(component)};
}

QCoro::Task<QString> ClientUpdateService::updaterVersion() const
{
    // Whatever runBounded throws goes straight to the caller; unlike installedVersion(), this
    // method has no fallback.
    auto running = m_options.runBounded(updaterPath(), {QStringLiteral("version")}, {.timeout = kVersionTimeout});
    const ProcessResult result = co_await std::move(running);
    // Output of a run with a non-zero exit code is not looked at, even if it holds a version.
    const std::optional<QString> version =
        result.exitCode == 0 ? updaterVersionFromOutput(result.standardOutput) : std::nullopt;
    if (!version) {
        throw StateError(QStringLiteral("无法读取更新器版本"));
    }
    co_return *version;
}

// Asks for the node agent's version. A missing updater, a failed run, a non-zero exit code and
// output that is not a JSON object all lead to the product version.
QCoro::Task<QString> ClientUpdateService::installedVersion() const
{
    if (!QFileInfo(updaterPath()).exists()) {
        co_return productVersion();
    }
    const QStringList arguments{QStringLiteral("status"), QStringLiteral("--install-root"),
                                m_paths.updateRoot(wireName(ClientComponent::nodeAgent))};
    // settle() turns an exception into a result without a value, which the fallback below handles.
    auto running = settle(m_options.runBounded(updaterPath(), arguments, {.timeout = m_options.onlineCommandTimeout}));
    const Settled<ProcessResult> result = co_await std::move(running);
    if (!result.value || result.value->exitCode != 0) {
        co_return productVersion();
    }
    QJsonParseError error{};
    const QJsonDocument status = QJsonDocument::fromJson(result.value->standardOutput.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !status.isObject()) {
        co_return productVersion();
    }
    co_return installedVersionFromStatus(status.object());
}

// currentVersion is taken by value because it is needed again after the wait, when a caller's
// reference might have expired.
QCoro::Task<ComponentUpdateCheckPtr> ClientUpdateService::check(ClientComponent component,
                                                                QString currentVersion) const
{
    const QStringList arguments = onlineArguments(QStringLiteral("check"), component, currentVersion);
    auto running = m_options.runBounded(updaterPath(), arguments, {.timeout = m_options.onlineCommandTimeout});
    const ProcessResult result = co_await std::move(running);
    if (result.exitCode != 0) {
        throw StateError(QStringLiteral("更新检查失败"));
    }
    // Malformed text makes parse() throw its own exception; the test below is for valid JSON of
    // another kind, such as a list.
    const nlohmann::json decoded = nlohmann::json::parse(result.standardOutput.toStdString());
    if (!decoded.is_object()) {
        throw FormatError(QStringLiteral("updater 返回格式无效"));
    }
    co_return ComponentUpdateCheck::fromUpdaterJson(component, currentVersion, decoded);
}

QCoro::Task<QList<ComponentUpdateCheckPtr>> ClientUpdateService::checkAll() const
{
    if (!isEnabled()) {
        throw StateError(QStringLiteral("当前构建未配置更新地址"));
    }
    // The runs follow one another, and an exception from updaterVersion() or check() fails the
    // whole call, so no partial list is returned.
    auto readingVersion = updaterVersion();
    const QString updater = co_await std::move(readingVersion);
    auto checkingUpdater = check(ClientComponent::updater, updater);
    const ComponentUpdateCheckPtr updaterCheck = co_await std::move(checkingUpdater);
    if (updaterCheck->available) {
        // Nothing else is looked at while the updater itself is out of date.
        co_return QList<ComponentUpdateCheckPtr>{updaterCheck};
    }
    auto readingInstalled = installedVersion();
    const QString nodeAgent = co_await std::move(readingInstalled);
    auto checkingUi = check(ClientComponent::velaro, productVersion());
    const ComponentUpdateCheckPtr velaro = co_await std::move(checkingUi);
    auto checkingNode = check(ClientComponent::nodeAgent, nodeAgent);
    const ComponentUpdateCheckPtr node = co_await std::move(checkingNode);
    // Both entries are returned whether or not they are available; the controller filters and
    // sorts them.
    co_return QList<ComponentUpdateCheckPtr>{velaro, node};
}

QCoro::Task<void> ClientUpdateService::applyUpdater(UpdateProgressCallback onProgress) const
{
    auto readingVersion = updaterVersion();
    const QString version = co_await std::move(readingVersion);
    QStringList arguments = onlineArguments(QStringLiteral("apply"), ClientComponent::updater, version);
    arguments << QStringLiteral("--progress-json");
    // Lives in this coroutine's frame until the wait below ends, so the running task may refer to
    // it.
    const UpdaterSelfUpdate selfUpdate(m_updateProcess, m_options.runBounded);
    auto applying = selfUpdate.apply(arguments, version, updaterPath(),
                                     m_paths.updateRoot(wireName(ClientComponent::updater)), std::move(onProgress));
    co_await std::move(applying);
}

QCoro::Task<void> ClientUpdateService::joinSingleFlight(std::shared_ptr<SharedOutcome<void>>& slot,
                                                        std::function<QCoro::Task<void>()> work)
{
    std::shared_ptr<SharedOutcome<void>> outcome = slot;
    // Only the first caller's work is started. A later caller's work is discarded along with its
    // progress callback, and that caller just receives the shared result or error.
    if (!outcome) {
        outcome = std::make_shared<SharedOutcome<void>>();
        slot = outcome;
        // Launched apart from the first caller, whose own wait is no different from that of the
        // others. The slot is captured by reference and must outlive the run.
        launchGuarded([outcome, &slot, work = std::move(work)]() -> QCoro::Task<void> {
            auto working = settle(work());
            const std::exception_ptr error = (co_await std::move(working)).error;
            // The slot is emptied before finish() wakes the waiters, so one that asks again at
            // once starts a new run instead of joining the finished one.
            if (slot == outcome) {
                slot.reset();
            }
            outcome->finish(error);
        });
    }
    co_await outcome->wait();
}

QCoro::Task<void> ClientUpdateService::applyNodeAgent(UpdateProgressCallback onProgress)
{
    // The callback is copied into the installation, since the lambda's captures are const.
    auto joined = joinSingleFlight(m_pendingNodeAgent,
                                   [this, onProgress = std::move(onProgress)] { return installNodeAgent(onProgress); });
    co_await std::move(joined);
}

QCoro::Task<void> ClientUpdateService::installNodeAgent(UpdateProgressCallback onProgress)
{
    // Lets joinSingleFlight() get to its wait before the installation starts any process.
    co_await nextEventLoopTurn();
    auto readingInstalled = installedVersion();
    const QString version = co_await std::move(readingInstalled);
    QStringList arguments = onlineArguments(QStringLiteral("apply"), ClientComponent::nodeAgent, version);
    arguments << QStringLiteral("--progress-json");
    const QString updater = updaterPath();
    // The lambdas below borrow the control by reference; m_nodeAgent keeps it alive while the
    // service exists.
    NodeAgentControl& nodeAgent = *m_nodeAgent;
    // The update, start and stop steps are passed as callables, so none of them begins until
    // runNodeUpdate() calls it and each call creates a fresh task.
    auto transaction = runNodeUpdate(
        [this, updater, arguments, onProgress] { return m_updateProcess.run(updater, arguments, onProgress); },
        onProgress, [&nodeAgent] { return nodeAgent.startIfNeeded(); }, [&nodeAgent] { return nodeAgent.stop(); });
    co_await std::move(transaction);
}

QCoro::Task<void> ClientUpdateService::applyVelaroAndExit(UpdateProgressCallback onProgress)
{
    auto joined = joinSingleFlight(m_pendingVelaro,
                                   [this, onProgress = std::move(onProgress)] { return installVelaro(onProgress); });
    co_await std::move(joined);
}

QCoro::Task<void> ClientUpdateService::installVelaro(UpdateProgressCallback onProgress)
{
    co_await nextEventLoopTurn();
    const QString updater = updaterPath();
    // Fails before anything is handed over, so the client keeps running.
    if (!QFileInfo(updater).exists()) {
        throw StateError(QStringLiteral("更新器运行副本不存在"));
    }
    QStringList arguments = onlineArguments(QStringLiteral("apply"), ClientComponent::velaro, productVersion());
    // The process id comes from the options, which default to this client's own.
    arguments << QStringLiteral("--wait-pid") << QString::number(m_options.processId()) << QStringLiteral("--relaunch")
              << QStringLiteral("--handoff-stdio") << QStringLiteral("--progress-json");
    auto handingOff = m_handoff.start(updater, arguments, std::move(onProgress));
    const UpdaterHandoffResult result = co_await std::move(handingOff);
    // Only ready ends the client. Any other result returns normally and counts as a finished
    // installation, while an exception reaches the waiting callers and the client stays open.
    if (result == UpdaterHandoffResult::ready) {
        m_options.exitProcess();
    }
}

}  // namespace tolvane
