#include "features/plugins/presentation/models/model_lifecycle_controller.h"

#include "core/async/clock.h"
#include "core/async/guarded_launch.h"
#include "core/async/unique_micros.h"
#include "core/grpc/pending_value.h"
#include "core/i18n/tr.h"
#include "core/log/tagged_logger.h"
#include "core/services/error_record.h"
#include "core/services/grpc_error.h"
#include "core/services/public_error_message.h"
#include "core/i18n/tr_literal.h"

#include <QPointer>

namespace tolvane {

namespace pc = brivanta::client::plugins::common;

namespace {

const TaggedLogger& modelLifecycleLogger()
{
    static const TaggedLogger log(QStringLiteral("ModelLifecycle"));
    return log;
}

std::optional<QString> errorMessage(const brivanta::client::common::Error* error)
{
    if (!error) {
        return std::nullopt;
    }
    if (isFailure(*error) || !error->message().empty() || !error->details().empty()) {
        return safePublicMessage(*error);
    }
    return std::nullopt;
}

struct InstallOutcome {
    bool endedByItself = false;
    std::optional<grpc::Status> status;
};

} // namespace

std::optional<QString> modelStreamFailure(const brivanta::client::common::Error* error, const QString& fallback)
{
    const auto text = errorMessage(error);
    if (!text) {
        return std::nullopt;
    }
    return text->isEmpty() ? fallback : *text;
}

std::optional<QString> modelUnaryFailure(const brivanta::client::common::Error* error, const QString& fallback, bool success)
{
    if (const auto text = errorMessage(error)) {
        return *text;
    }
    if (success) {
        return std::nullopt;
    }
    return fallback;
}

ModelLifecycleController::ModelLifecycleController(std::shared_ptr<const GrpcPluginModelManagementApi> api,
    WorkerType workerType, std::function<bool()> isLoggedIn, std::function<void(const QString&)> showError, QObject* parent)
    : QObject(parent), api_(std::move(api)), workerType_(workerType), isLoggedIn_(std::move(isLoggedIn)),
      showError_(std::move(showError))
{
}

ModelLifecycleController::~ModelLifecycleController()
{
    reconnect_.cancel();
    status_.reset();
    for (auto& [id, stream] : installs_) {
        if (stream && *stream) {
            (*stream)->cancel();
        }
    }
}

void ModelLifecycleController::start()
{
    launchGuarded(loadModels());
    subscribe();
}

QString ModelLifecycleController::requestId(const QString& action, const std::string& modelId)
{
    ++requestCounter_;
    const QStringList parts{QString::number(static_cast<int>(workerType_)), action, QString::fromStdString(modelId),
        QString::number(uniqueEpochMicros()), QString::number(requestCounter_)};
    return parts.join(QLatin1Char('-'));
}

pm::PluginModelTarget ModelLifecycleController::target(const std::string& modelId) const
{
    pm::PluginModelTarget target;
    target.set_worker_type(workerType_);
    target.set_model_id(modelId);
    return target;
}

bool ModelLifecycleController::hasOperation(const std::string& modelId) const
{
    const auto found = operationIds_.find(modelId);
    return found != operationIds_.end() && !found->second.empty();
}

void ModelLifecycleController::showFailure(const QString& key, const QString& fallback, std::exception_ptr error)
{
    modelLifecycleLogger().w(QStringLiteral("模型操作失败: ") + key);
    showError_(tolvane::tr(key, fallback, {{QStringLiteral("error"), publicErrorMessage(error)}}));
}

QCoro::Task<void> ModelLifecycleController::loadModels()
{
    QPointer self(this);
    loading_ = true;
    emit changed();
    try {
        pm::ListPluginModelsRequest request;
        request.set_worker_type(workerType_);
        auto call = api_->listPluginModels(request);
        const pm::ListPluginModelsResponse response = co_await std::move(call.future);
        if (!self) {
            co_return;
        }
        if (const auto failure = modelStreamFailure(response.has_error() ? &response.error() : nullptr,
                t("plugin_manager.model.load_failed_plain", "加载模型失败"))) {
            showError_(*failure);
        } else {
            models_.assign(response.models().begin(), response.models().end());
        }
    } catch (...) {
        if (!self) {
            co_return;
        }
        showFailure(QStringLiteral("plugin_manager.model.load_failed"), QStringLiteral("加载模型失败: {error}"),
            std::current_exception());
    }
    if (isLoggedIn_()) {
        auto quarantines = loadQuarantines();
        co_await std::move(quarantines);
        if (!self) {
            co_return;
        }
    }
    loading_ = false;
    emit changed();
}

void ModelLifecycleController::signedInChanged(bool signedIn)
{
    if (signedIn) {
        subscribe();
        launchGuarded(loadModels());
        return;
    }
    reconnect_.cancel();
    status_.reset();
    emit changed();
}

QCoro::Task<void> ModelLifecycleController::loadQuarantines()
{
    QPointer self(this);
    try {
        pm::ListQuarantinedModelSnapshotsRequest request;
        request.set_plugin_id(pluginId_.toStdString());
        auto call = api_->listQuarantinedModelSnapshots(request);
        const pm::ListQuarantinedModelSnapshotsResponse response = co_await std::move(call);
        if (!self) {
            co_return;
        }
        if (const auto failure = modelStreamFailure(response.has_error() ? &response.error() : nullptr,
                t("plugin_manager.model.quarantine_load_failed_plain", "加载隔离模型失败"))) {
            showError_(*failure);
        } else {
            quarantines_.assign(response.snapshots().begin(), response.snapshots().end());
            emit changed();
        }
    } catch (...) {
        if (self) {
            showFailure(QStringLiteral("plugin_manager.model.quarantine_load_failed"),
                QStringLiteral("加载隔离模型失败: {error}"), std::current_exception());
        }
    }
}

QCoro::Task<void> ModelLifecycleController::deleteQuarantine(pm::QuarantinedModelSnapshot snapshot)
{
    QPointer self(this);
    try {
        pm::DeleteQuarantinedModelSnapshotRequest request;
        request.set_quarantine_id(snapshot.quarantine_id());
        auto call = api_->deleteQuarantinedModelSnapshot(request);
        const pm::DeleteQuarantinedModelSnapshotResponse response = co_await std::move(call);
        if (!self) {
            co_return;
        }
        if (const auto failure = modelUnaryFailure(response.has_error() ? &response.error() : nullptr,
                t("plugin_manager.model.quarantine_delete_failed_plain", "删除隔离模型失败"), response.success())) {
            showError_(*failure);
        } else {
            auto reload = loadQuarantines();
            co_await std::move(reload);
        }
    } catch (...) {
        if (self) {
            showFailure(QStringLiteral("plugin_manager.model.quarantine_delete_failed"),
                QStringLiteral("删除隔离模型失败: {error}"), std::current_exception());
        }
    }
}

void ModelLifecycleController::subscribe()
{
    if (!isLoggedIn_()) {
        return;
    }
    reconnect_.cancel();
    status_.reset();
    QPointer self(this);
    StreamHandlers<pm::PluginModelStatusEvent> handlers;
    handlers.onMessage = [self](const pm::PluginModelStatusEvent& event) {
        if (!self) {
            return;
        }
        self->lastSequence_ = event.sequence();
        if (!event.target().model_id().empty()) {
            self->track(event.target().model_id(), event);
        }
        if (const auto failure = modelStreamFailure(event.has_error() ? &event.error() : nullptr,
                t("plugin_manager.model.status_failed_plain", "模型状态订阅失败"))) {
            self->showError_(*failure);
        } else if (event.snapshot_size() > 0) {
            self->models_.assign(event.snapshot().begin(), event.snapshot().end());
        }
        emit self->changed();
    };
    handlers.onFinished = [self](const CallStatus& end) {
        if (!self) {
            return;
        }
        if (!end.ok()) {
            self->showFailure(QStringLiteral("plugin_manager.model.status_failed"), QStringLiteral("模型状态订阅失败: {error}"),
                std::make_exception_ptr(GrpcError(end.status)));
        }
        self->scheduleReconnect();
    };
    pm::SubscribePluginModelStatusRequest request;
    request.set_worker_type(workerType_);
    request.set_after_sequence(lastSequence_);
    try {
        status_ = api_->subscribePluginModelStatus(request, std::move(handlers));
    } catch (...) {
        showFailure(QStringLiteral("plugin_manager.model.status_failed"), QStringLiteral("模型状态订阅失败: {error}"),
            std::current_exception());
        scheduleReconnect();
    }
}

void ModelLifecycleController::scheduleReconnect()
{
    if (reconnect_.isActive()) {
        return;
    }
    reconnect_ = clock().singleShot(kReconnectDelayMs, this, [this] { subscribe(); });
}

void ModelLifecycleController::track(const std::string& modelId, const pm::PluginModelStatusEvent& event)
{
    if (event.terminal()) {
        operationIds_.erase(modelId);
    } else if (!event.operation_id().empty()) {
        operationIds_[modelId] = event.operation_id();
    }
}

void ModelLifecycleController::replaceRuntime(const pc::ModelRuntimeState& runtime)
{
    ModelSnapshotList next = models_;
    for (auto& snapshot : next) {
        if (snapshot.definition().model_id() == runtime.model_id()) {
            *snapshot.mutable_runtime() = runtime;
        }
    }
    models_ = std::move(next);
}

QCoro::Task<void> ModelLifecycleController::install(pc::ModelSnapshot snapshot)
{
    const std::string modelId = snapshot.definition().model_id();
    if (installs_.count(modelId)) {
        co_return;
    }
    QPointer self(this);
    auto pending = std::make_shared<PendingValue<InstallOutcome>>();
    auto done = std::make_shared<bool>(false);
    // Settles the wait once, on a later turn of the event loop: never inside a stream handler.
    auto finish = [self, pending, done](InstallOutcome outcome) {
        if (*done || !self) {
            return;
        }
        *done = true;
        QMetaObject::invokeMethod(self, [pending, outcome] { pending->set(outcome); }, Qt::QueuedConnection);
    };
    StreamHandlers<pm::PluginModelStatusEvent> handlers;
    handlers.onMessage = [self, modelId, finish, done](const pm::PluginModelStatusEvent& event) {
        if (!self || *done) {
            return;
        }
        self->lastSequence_ = event.sequence();
        self->track(modelId, event);
        std::optional<QString> failure;
        if (event.cancelled()) {
            failure = t("plugin_manager.model.install_cancelled", "安装已取消");
        } else {
            failure = modelStreamFailure(event.has_error() ? &event.error() : nullptr, t("plugin_manager.model.install_failed_plain", "安装失败"));
        }
        if (failure) {
            self->showError_(*failure);
            finish({});
        } else if (event.snapshot_size() > 0) {
            self->models_.assign(event.snapshot().begin(), event.snapshot().end());
        } else if (event.has_runtime()) {
            self->replaceRuntime(event.runtime());
        }
        emit self->changed();
    };
    handlers.onFinished = [finish](const CallStatus& end) { finish({true, end.status}); };
    pm::PluginModelOperationRequest request;
    *request.mutable_target() = target(modelId);
    request.set_request_id(requestId(QStringLiteral("install"), modelId).toStdString());
    auto stream = std::make_shared<Stream>();
    try {
        *stream = api_->installPluginModel(request, std::move(handlers));
        installs_[modelId] = stream;
        // Closing it here (a signed-out cancel) ends the install as if the node agent had.
        closers_[modelId] = [finish] { finish({true, grpc::Status::OK}); };
        emit changed();
        typename PendingValue<InstallOutcome>::Awaiter arrival(pending);
        const InstallOutcome outcome = co_await arrival;
        if (outcome.endedByItself) {
            if (outcome.status && !outcome.status->ok()) {
                throw GrpcError(*outcome.status);
            }
            auto reload = loadModels();
            co_await std::move(reload);
        }
    } catch (...) {
        if (self) {
            showFailure(QStringLiteral("plugin_manager.model.install_failed"), QStringLiteral("安装失败: {error}"),
                std::current_exception());
        }
    }
    if (*stream) {
        (*stream)->cancel();
    }
    if (self) {
        installs_.erase(modelId);
        closers_.erase(modelId);
        operationIds_.erase(modelId);
        emit changed();
    }
}

QCoro::Task<void> ModelLifecycleController::operate(pc::ModelSnapshot snapshot, QString action)
{
    const std::string modelId = snapshot.definition().model_id();
    QPointer self(this);
    pm::PluginModelOperationRequest request;
    *request.mutable_target() = target(modelId);
    request.set_request_id(requestId(action, modelId).toStdString());
    request.set_force(action == QLatin1String("uninstall"));
    try {
        auto call = action == QLatin1String("enable") ? api_->enablePluginModel(request)
            : action == QLatin1String("disable")      ? api_->disablePluginModel(request)
                                                      : api_->uninstallPluginModel(request);
        const pm::PluginModelOperationResponse response = co_await std::move(call);
        if (!self) {
            co_return;
        }
        if (const auto failure = modelUnaryFailure(response.has_error() ? &response.error() : nullptr,
                t("plugin_manager.model.action_failed_plain", "模型操作失败"), response.success())) {
            showError_(*failure);
        } else {
            auto reload = loadModels();
            co_await std::move(reload);
        }
    } catch (...) {
        if (self) {
            showFailure(QStringLiteral("plugin_manager.model.action_failed"), QStringLiteral("模型操作失败: {error}"),
                std::current_exception());
        }
    }
}

QCoro::Task<void> ModelLifecycleController::cancel(pc::ModelSnapshot snapshot)
{
    const std::string modelId = snapshot.definition().model_id();
    if (!hasOperation(modelId)) {
        co_return;
    }
    if (!isLoggedIn_()) {
        if (const auto closer = closers_.find(modelId); closer != closers_.end()) {
            closer->second();
        }
        co_return;
    }
    QPointer self(this);
    pm::CancelPluginModelOperationRequest request;
    request.set_worker_type(workerType_);
    request.set_operation_id(operationIds_.at(modelId));
    request.set_request_id(requestId(QStringLiteral("cancel"), modelId).toStdString());
    try {
        auto call = api_->cancelPluginModelOperation(request);
        const pm::PluginModelOperationResponse response = co_await std::move(call);
        if (self) {
            if (const auto failure = modelUnaryFailure(response.has_error() ? &response.error() : nullptr,
                    t("plugin_manager.model.cancel_failed_plain", "取消安装失败"), response.success())) {
                showError_(*failure);
            }
        }
    } catch (...) {
        if (self) {
            showFailure(QStringLiteral("plugin_manager.model.cancel_failed"), QStringLiteral("取消安装失败: {error}"),
                std::current_exception());
        }
    }
}

} // namespace tolvane
