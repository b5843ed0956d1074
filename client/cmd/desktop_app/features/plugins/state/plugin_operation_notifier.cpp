#include "features/plugins/state/plugin_operation_notifier.h"

#include "features/plugins/state/plugin_stream_run.h"

#include "core/async/owner_gone.h"

#include "core/log/tagged_logger.h"
#include "core/services/common_public_failure.h"
#include "core/services/error_record.h"
#include "core/services/grpc_error.h"
#include "core/services/public_error_message.h"
#include "core/i18n/tr_literal.h"

namespace tolvane {

namespace {

const TaggedLogger& pluginOperationLogger()
{
    static const TaggedLogger log(QStringLiteral("PluginOperation"));
    return log;
}

QString text(const std::string& value)
{
    return QString::fromStdString(value);
}

using InstallCall = StreamCallPtr<pm::InstallPluginRequest, pm::InstallPluginProgress>;
using UpgradeCall = StreamCallPtr<pm::UpgradePluginRequest, pm::UpgradePluginProgress>;

double fraction(int percent)
{
    return percent / 100.0;
}

// The reply's message when it has one, else `fallback`.
QString messageOr(const std::string& message, const QString& fallback)
{
    return message.empty() ? fallback : text(message);
}

// The safe text of a failed error record, else the reply's message, else `fallback`.
template <class Reply>
QString failureText(const Reply& reply, const QString& fallback)
{
    if (hasFailure(reply)) {
        return safePublicMessage(reply.error());
    }
    return messageOr(reply.message(), fallback);
}

// A progress message that reports a failure ends the stream and offers a retry.
template <class Progress>
PluginOperationState failedProgressState(const PluginOperationState& current, const Progress& progress)
{
    return current.copyWith({.isLoading = false, .error = safePublicMessage(progress.error()),
        .progress = fraction(progress.progress()), .stageMessage = text(progress.message()), .canRetry = true,
        .failure = PluginOperationFailure::fromError(progress.error())});
}

// Any other progress message replaces the state with its fraction and stage.
template <class Progress>
PluginOperationState runningProgressState(const Progress& progress, std::optional<QString> pluginId, bool canRetry)
{
    PluginOperationState next;
    next.isLoading = !progress.completed();
    next.pluginId = std::move(pluginId);
    next.progress = fraction(progress.progress());
    next.stageMessage = text(progress.message());
    next.canRetry = canRetry;
    return next;
}

// An install or upgrade that ran to its end: full progress, nothing to retry.
PluginOperationState finishedStreamState(const PluginOperationState& current, QString message, QString stage)
{
    return current.copyWith(
        {.isLoading = false, .message = std::move(message), .progress = 1.0, .stageMessage = std::move(stage), .canRetry = false});
}

} // namespace

PluginOperationNotifier::PluginOperationNotifier(const PluginGrpcService& service, PluginSession session,
    InstalledPluginsNotifier& installed, std::function<void()> reloadMarket)
    : service_(service), session_(std::move(session)), installed_(installed), reloadMarket_(std::move(reloadMarket))
{
}

void PluginOperationNotifier::requireConnected() const
{
    if (!session_.isConnected()) {
        throw pluginNotConnected();
    }
}

WorkerType PluginOperationNotifier::requireWorkerType(const QString& pluginId) const
{
    if (const auto type = installed_.workerTypeOf(pluginId)) {
        return *type;
    }
    throw pluginWorkerTypeUnknown();
}

QString PluginOperationNotifier::requireUserId() const
{
    const QString userId = session_.userId ? session_.userId() : QString();
    if (userId.isEmpty()) {
        throw pluginUserUnavailable();
    }
    return userId;
}

void PluginOperationNotifier::refreshRuntimeStatus(const QString& pluginId, WorkerType type)
{
    if (reloadRuntimeStatus_) {
        reloadRuntimeStatus_(pluginId, type);
    }
}

void PluginOperationNotifier::reloadAfterChange(bool market)
{
    installed_.requestReload();
    if (market && reloadMarket_) {
        reloadMarket_();
    }
}

void PluginOperationNotifier::failStreamed(std::exception_ptr error)
{
    setState(state().copyWith({.isLoading = false, .error = publicErrorMessage(error), .canRetry = true,
        .failure = PluginOperationFailure::fromObject(error)}));
}

QCoro::Task<bool> PluginOperationNotifier::installMarketPluginWithConfirmation(MarketPlugin plugin,
    PluginDevicePreference preference, std::optional<PluginGPUInstallConfirmation> confirmation)
{
    requireConnected();
    lastOperation_ = [this, plugin, preference, confirmation] {
        return installMarketPluginWithConfirmation(plugin, preference, confirmation);
    };
    co_return co_await runInstall(std::move(plugin), preference, std::move(confirmation));
}

QCoro::Task<bool> PluginOperationNotifier::runInstall(MarketPlugin plugin, PluginDevicePreference preference,
    std::optional<PluginGPUInstallConfirmation> confirmation)
{
    const QString pluginId = plugin.info.pluginId;
    setState(state().copyWith({.isLoading = true, .pluginId = pluginId, .progress = 0.0,
        .stageMessage = t("plugin_manager.operation.preparing_install", "准备安装..."), .canRetry = false}));

    struct Tracker {
        bool terminal = false;
        bool completed = false;
        bool failed = false;
    };
    auto tracker = std::make_shared<Tracker>();
    std::optional<pm::PluginGPUAcceptanceConfirmation> gpu;
    if (confirmation) {
        gpu = confirmation->toPb();
    }
    // Signed out, the install goes to the preparation route.
    const bool preparation = !session_.isLoggedIn();
    try {
        // Named, not temporaries of the co_await: the compiler mishandles those across a suspension.
        std::function<InstallCall(StreamHandlers<pm::InstallPluginProgress>)> open =
            [&](StreamHandlers<pm::InstallPluginProgress> handlers) {
                return service_.installPlugin(pluginId, true, devicePreferenceToPb(preference), preparation,
                    plugin.info.version, plugin.info.workerType, std::move(handlers), gpu);
            };
        std::function<bool(const pm::InstallPluginProgress&)> read =
            [this, tracker, pluginId](const pm::InstallPluginProgress& progress) {
                if (tracker->terminal) {
                    throw PluginInstallTerminalException("安装服务在终态后继续发送进度");
                }
                const bool failed = hasFailure(progress);
                if (failed || progress.completed()) {
                    tracker->terminal = true;
                    tracker->completed = !failed;
                }
                if (failed) {
                    tracker->failed = true;
                    setState(failedProgressState(state(), progress));
                    return false;
                }
                setState(runningProgressState(progress, pluginId, state().canRetry));
                return true;
            };
        const PluginStreamOutcome outcome =
            co_await runPluginStream<pm::InstallPluginRequest, pm::InstallPluginProgress>(this, open, read);
        if (outcome.failure) {
            std::rethrow_exception(outcome.failure);
        }
        if (tracker->failed) {
            co_return false;
        }
        if (outcome.end && !outcome.end->ok()) {
            throw GrpcError(*outcome.end);
        }
        if (!tracker->completed) {
            throw PluginInstallTerminalException("安装进度流提前结束，未收到完成确认");
        }
    } catch (const OwnerGone&) {
        throw;
    } catch (...) {
        pluginOperationLogger().w(QStringLiteral("插件安装失败: ") + pluginId);
        failStreamed(std::current_exception());
        co_return false;
    }
    setState(finishedStreamState(state(),
        tolvane::tr(QStringLiteral("plugin_manager.operation.named_installed"), QStringLiteral("{name} 安装完成"),
            {{QStringLiteral("name"), plugin.info.name}}),
        t("plugin_manager.operation.installed", "安装完成")));
    lastOperation_ = nullptr;
    reloadAfterChange(true);
    co_return true;
}

QCoro::Task<bool> PluginOperationNotifier::updateMarketPlugin(MarketPlugin plugin)
{
    requireConnected();
    lastOperation_ = [this, plugin] { return updateMarketPlugin(plugin); };
    co_return co_await runUpgrade(std::move(plugin));
}

QCoro::Task<bool> PluginOperationNotifier::runUpgrade(MarketPlugin plugin)
{
    const QString pluginId = plugin.info.pluginId;
    setState(state().copyWith({.isLoading = true, .pluginId = pluginId, .progress = 0.0,
        .stageMessage = t("plugin_manager.operation.preparing_update", "准备更新..."), .canRetry = false}));
    auto completed = std::make_shared<bool>(false);
    auto failed = std::make_shared<bool>(false);
    try {
        std::function<UpgradeCall(StreamHandlers<pm::UpgradePluginProgress>)> open =
            [&](StreamHandlers<pm::UpgradePluginProgress> handlers) {
                return service_.upgradePlugin(pluginId, plugin.info.version, plugin.info.workerType, std::move(handlers));
            };
        std::function<bool(const pm::UpgradePluginProgress&)> read =
            [this, completed, failed](const pm::UpgradePluginProgress& progress) {
                if (hasFailure(progress)) {
                    *failed = true;
                    setState(failedProgressState(state(), progress));
                    return false;
                }
                // Only the last message counts.
                *completed = progress.completed();
                setState(runningProgressState(progress, state().pluginId, state().canRetry));
                return true;
            };
        const PluginStreamOutcome outcome =
            co_await runPluginStream<pm::UpgradePluginRequest, pm::UpgradePluginProgress>(this, open, read);
        if (*failed) {
            co_return false;
        }
        if (outcome.end && !outcome.end->ok()) {
            throw GrpcError(*outcome.end);
        }
        if (!*completed) {
            throw std::runtime_error("插件更新流未返回完成状态");
        }
    } catch (const OwnerGone&) {
        throw;
    } catch (...) {
        pluginOperationLogger().w(QStringLiteral("插件更新失败: ") + pluginId);
        failStreamed(std::current_exception());
        co_return false;
    }
    setState(finishedStreamState(state(),
        tolvane::tr(QStringLiteral("plugin_manager.operation.named_updated"), QStringLiteral("{name} 更新完成"),
            {{QStringLiteral("name"), plugin.info.name}}),
        t("plugin_manager.operation.updated", "更新完成")));
    lastOperation_ = nullptr;
    reloadAfterChange(true);
    co_return true;
}

QCoro::Task<bool> PluginOperationNotifier::uninstallMarketPlugin(MarketPlugin plugin, PluginUninstallOptions options)
{
    requireConnected();
    lastOperation_ = [this, plugin, options] { return uninstallMarketPlugin(plugin, options); };
    const QString pluginId = plugin.info.pluginId;
    setState(state().copyWith({.isLoading = true, .pluginId = pluginId, .stageMessage = t("plugin_manager.operation.uninstalling", "正在卸载..."),
        .canRetry = false}));
    try {
        const auto response = co_await service_.uninstallPlugin(pluginId, options.deleteConfig, options.deleteData,
            plugin.info.workerType);
        if (response.success() && !hasFailure(response)) {
            setState(state().copyWith({.isLoading = false,
                .message = messageOr(response.message(), tolvane::tr(QStringLiteral("plugin_manager.operation.named_uninstalled"), QStringLiteral("{name} 已卸载"),
                                 {{QStringLiteral("name"), plugin.info.name}})),
                .canRetry = false}));
            lastOperation_ = nullptr;
            reloadAfterChange(true);
            co_return true;
        }
        setState(state().copyWith({.isLoading = false, .error = failureText(response, QString()), .canRetry = true}));
    } catch (...) {
        setState(state().copyWith(
            {.isLoading = false, .error = publicErrorMessage(std::current_exception()), .canRetry = true}));
    }
    co_return false;
}

QCoro::Task<bool> PluginOperationNotifier::rollbackPlugin(QString pluginId, bool restartIfRunning, WorkerType workerType)
{
    requireConnected();
    lastOperation_ = nullptr;
    setState(state().copyWith({.isLoading = true, .pluginId = pluginId, .stageMessage = t("plugin_manager.operation.rolling_back", "正在回滚..."),
        .canRetry = false}));
    try {
        const auto response = co_await service_.rollbackPlugin(pluginId, restartIfRunning, workerType);
        if (response.success()) {
            QString summary = response.active_version().empty()
                ? t("plugin_manager.operation.rolled_back", "回滚完成")
                : tolvane::tr(QStringLiteral("plugin_manager.operation.current_version"), QStringLiteral("当前版本 {version}"),
                    {{QStringLiteral("version"), text(response.active_version())}});
            if (!response.message().empty()) {
                summary = tolvane::tr(QStringLiteral("plugin_manager.operation.message_and_summary"), QStringLiteral("{message}，{summary}"),
                    {{QStringLiteral("message"), text(response.message())}, {QStringLiteral("summary"), summary}});
            }
            setState(state().copyWith({.isLoading = false, .message = summary}));
            refreshRuntimeStatus(pluginId, workerType);
            reloadAfterChange(true);
            co_return true;
        }
        setState(state().copyWith({.isLoading = false, .error = failureText(response, t("plugin_manager.operation.rollback_failed", "插件回滚失败"))}));
    } catch (...) {
        setState(state().copyWith({.isLoading = false, .error = publicErrorMessage(std::current_exception())}));
    }
    co_return false;
}

QCoro::Task<bool> PluginOperationNotifier::startPlugin(QString pluginId)
{
    requireConnected();
    const WorkerType type = requireWorkerType(pluginId);
    lastOperation_ = nullptr;
    setState(state().copyWith({.isLoading = true, .pluginId = pluginId, .progress = 0.0,
        .stageMessage = t("plugin_manager.operation.starting", "正在启动..."), .canRetry = false}));
    try {
        const auto response = co_await service_.startPlugin(type, pluginId);
        if (response.success()) {
            setState(state().copyWith({.isLoading = false,
                .message = messageOr(response.message(), t("plugin_manager.operation.started", "插件启动成功")), .progress = 1.0,
                .stageMessage = t("plugin_manager.operation.start_done", "启动完成")}));
            refreshRuntimeStatus(pluginId, type);
            reloadAfterChange(false);
            co_return true;
        }
        // A refusal without an error record still tells the page it may be tried again.
        const PluginOperationFailure failure = hasFailure(response)
            ? PluginOperationFailure::fromError(response.error())
            : PluginOperationFailure{brivanta::client::common::ERROR_CODE_PLUGIN_START_FAILED, true};
        setState(state().copyWith(
            {.isLoading = false, .error = failureText(response, t("plugin_manager.operation.start_failed", "插件启动失败")), .failure = failure}));
    } catch (...) {
        const auto error = std::current_exception();
        setState(state().copyWith(
            {.isLoading = false, .error = publicErrorMessage(error), .failure = PluginOperationFailure::fromObject(error)}));
    }
    co_return false;
}

template <class Call>
QCoro::Task<bool> PluginOperationNotifier::runLifecycle(QString pluginId, Call call, LifecycleTexts texts)
{
    requireConnected();
    const WorkerType type = requireWorkerType(pluginId);
    lastOperation_ = nullptr;
    setState(state().copyWith({.isLoading = true, .canRetry = false}));
    try {
        auto calling = call(service_, type, pluginId);
        const auto response = co_await std::move(calling);
        if (response.success()) {
            setState(state().copyWith({.isLoading = false, .message = messageOr(response.message(), t(texts.doneKey, texts.done))}));
            refreshRuntimeStatus(pluginId, type);
            reloadAfterChange(false);
            co_return true;
        }
        setState(state().copyWith({.isLoading = false, .error = messageOr(response.message(), t(texts.failedKey, texts.failed))}));
    } catch (...) {
        setState(state().copyWith({.isLoading = false, .error = publicErrorMessage(std::current_exception())}));
    }
    co_return false;
}

QCoro::Task<bool> PluginOperationNotifier::stopPlugin(QString pluginId)
{
    const auto stop = [](const PluginGrpcService& service, WorkerType type, const QString& id) {
        return service.stopPlugin(type, id);
    };
    return runLifecycle(std::move(pluginId), stop,
        {"plugin_manager.operation.stopped", "插件已停止", "plugin_manager.operation.stop_failed", "停止插件失败"});
}

QCoro::Task<bool> PluginOperationNotifier::restartPlugin(QString pluginId)
{
    const auto restart = [](const PluginGrpcService& service, WorkerType type, const QString& id) {
        return service.restartPlugin(type, id);
    };
    return runLifecycle(std::move(pluginId), restart,
        {"plugin_manager.operation.restarted", "插件重启成功", "plugin_manager.operation.restart_failed", "重启插件失败"});
}

QCoro::Task<bool> PluginOperationNotifier::setAutoStart(QString pluginId, bool enabled)
{
    requireConnected();
    const WorkerType type = requireWorkerType(pluginId);
    lastOperation_ = nullptr;
    setState(state().copyWith({.isLoading = true, .pluginId = pluginId, .canRetry = false}));
    try {
        const auto response = co_await service_.setPluginAutoStart(type, pluginId, enabled);
        if (response.success() && !hasFailure(response)) {
            setState(state().copyWith({.isLoading = false, .message = text(response.message())}));
            reloadAfterChange(false);
            co_return true;
        }
        setState(state().copyWith({.isLoading = false, .error = failureText(response, QString())}));
    } catch (...) {
        setState(state().copyWith({.isLoading = false, .error = publicErrorMessage(std::current_exception())}));
    }
    co_return false;
}

QCoro::Task<bool> PluginOperationNotifier::setDevicePreference(QString pluginId, PluginDevicePreference preference,
    bool restartIfRunning)
{
    requireConnected();
    const WorkerType type = requireWorkerType(pluginId);
    lastOperation_ = nullptr;
    setState(state().copyWith({.isLoading = true, .pluginId = pluginId, .canRetry = false}));
    try {
        const auto response =
            co_await service_.setPluginDevicePreference(type, devicePreferenceToPb(preference), restartIfRunning);
        if (response.success() && !hasFailure(response)) {
            setState(state().copyWith(
                {.isLoading = false, .message = messageOr(response.message(), t("plugin_manager.operation.device_saved", "设备策略已保存"))}));
            refreshRuntimeStatus(pluginId, type);
            reloadAfterChange(false);
            co_return true;
        }
        setState(state().copyWith(
            {.isLoading = false, .error = messageOr(response.message(), t("plugin_manager.operation.device_save_failed", "设备策略保存失败"))}));
    } catch (...) {
        setState(state().copyWith({.isLoading = false, .error = publicErrorMessage(std::current_exception())}));
    }
    co_return false;
}

QCoro::Task<PluginInstallPlan> PluginOperationNotifier::getInstallPlan(MarketPlugin plugin, PluginDevicePreference preference)
{
    requireConnected();
    const QString userId = session_.isLoggedIn() && session_.userId ? session_.userId() : QString();
    const auto response = co_await service_.getPluginInstallPlan(plugin.info.pluginId, devicePreferenceToPb(preference),
        plugin.info.workerType, userId, plugin.info.version);
    if (hasFailure(response)) {
        throw commonPublicFailureFromError(&response.error());
    }
    co_return PluginInstallPlan::fromPb(response);
}

QCoro::Task<std::vector<PluginGPUAcceptanceAuditRecord>> PluginOperationNotifier::listGPUAcceptances(QString pluginId)
{
    requireConnected();
    const QString userId = requireUserId();
    const auto response = co_await service_.listGPUAcceptances(userId, pluginId);
    if (hasFailure(response)) {
        throw commonPublicFailureFromError(&response.error());
    }
    std::vector<PluginGPUAcceptanceAuditRecord> records;
    for (const auto& record : response.records()) {
        records.push_back(PluginGPUAcceptanceAuditRecord::fromPb(record));
    }
    co_return records;
}

QCoro::Task<bool> PluginOperationNotifier::revokeGPUAcceptance(PluginGPUAcceptanceAuditRecord record)
{
    requireConnected();
    const QString userId = requireUserId();
    const QString requestId = gpuRevokeRequestId(session_.nowMicros(), record.acceptanceId);
    const auto response = co_await service_.revokeGPUAcceptance(userId, record.acceptanceId, requestId);
    if (hasFailure(response)) {
        throw commonPublicFailureFromError(&response.error());
    }
    lastOperation_ = nullptr;
    setState(state().copyWith({.message = t("plugin_manager.operation.gpu_revoked", "GPU Runtime 接受已撤回"), .canRetry = false}));
    co_return response.has_record();
}

QCoro::Task<bool> PluginOperationNotifier::retryLastOperation()
{
    if (!lastOperation_ || state().isLoading) {
        co_return false;
    }
    auto operation = lastOperation_;
    co_return co_await operation();
}

void PluginOperationNotifier::clearError()
{
    lastOperation_ = nullptr;
    PluginOperationState next = state();
    next.error.reset();
    next.canRetry = false;
    next.failure.reset();
    setState(std::move(next));
}

void PluginOperationNotifier::clearMessage()
{
    PluginOperationState next = state();
    next.message.reset();
    next.failure.reset();
    setState(std::move(next));
}

} // namespace tolvane
