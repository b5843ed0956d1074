#pragma once

// The state behind a model lifecycle card: the models of one worker, kept current from the
// model status stream (opened again one second after it ends or fails, from the last sequence
// seen), the installs it follows (one stream per model), and enable, disable, uninstall and cancel.
// Failures are handed to `showError` as their user text; the lists keep their last good content.
//
//   ModelLifecycleController models(api, WORKER_TYPE_ASR, isLoggedIn, showError);
//   models.setQuarantineOwner(pluginId);  // the quarantined snapshots are the plug-in's
//   models.start();                       // load, then subscribe
//   models.install(snapshot);

#include "features/plugins/domain/plugin_enums.h"
#include "features/preparation/data/grpc_plugin_model_management_api.h"

#include "core/async/timer.h"

#include "brivanta/client/plugins/common/model.pb.h"

#include <QObject>

#include <QCoro/QCoroTask>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace tolvane {

using ModelSnapshotList = std::vector<brivanta::client::plugins::common::ModelSnapshot>;

class ModelLifecycleController : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kReconnectDelayMs = 1000;

    ModelLifecycleController(std::shared_ptr<const GrpcPluginModelManagementApi> api, WorkerType workerType,
        std::function<bool()> isLoggedIn, std::function<void(const QString&)> showError, QObject* parent = nullptr);
    ~ModelLifecycleController() override;

    void setQuarantineOwner(QString pluginId) { pluginId_ = std::move(pluginId); }
    void start();
    // Signing in opens the status stream and reloads; signing out closes the stream and stops
    // retrying (the quarantine list stays as it was).
    void signedInChanged(bool signedIn);
    QCoro::Task<void> loadModels();
    QCoro::Task<void> loadQuarantines();
    QCoro::Task<void> deleteQuarantine(pm::QuarantinedModelSnapshot snapshot);
    void subscribe();
    QCoro::Task<void> install(brivanta::client::plugins::common::ModelSnapshot snapshot);
    // "enable", "disable" or "uninstall".
    QCoro::Task<void> operate(brivanta::client::plugins::common::ModelSnapshot snapshot, QString action);
    QCoro::Task<void> cancel(brivanta::client::plugins::common::ModelSnapshot snapshot);

    const ModelSnapshotList& models() const { return models_; }
    const std::vector<pm::QuarantinedModelSnapshot>& quarantines() const { return quarantines_; }
    bool isLoading() const { return loading_; }
    bool hasOperation(const std::string& modelId) const;
    bool isInstalling(const std::string& modelId) const { return installs_.count(modelId) > 0; }
    bool hasStatusStream() const { return status_ != nullptr; }
    std::int64_t lastSequence() const { return lastSequence_; }

    // "<worker type>-<action>-<model id>-<µs>-<counter>".
    QString requestId(const QString& action, const std::string& modelId);

signals:
    void changed();

private:
    using Stream = StreamCallPtr<pm::PluginModelOperationRequest, pm::PluginModelStatusEvent>;

    void scheduleReconnect();
    void track(const std::string& modelId, const pm::PluginModelStatusEvent& event);
    void replaceRuntime(const brivanta::client::plugins::common::ModelRuntimeState& runtime);
    pm::PluginModelTarget target(const std::string& modelId) const;
    void showFailure(const QString& key, const QString& fallback, std::exception_ptr error);

    std::shared_ptr<const GrpcPluginModelManagementApi> api_;
    WorkerType workerType_;
    std::function<bool()> isLoggedIn_;
    std::function<void(const QString&)> showError_;
    QString pluginId_;
    ModelSnapshotList models_;
    std::vector<pm::QuarantinedModelSnapshot> quarantines_;
    bool loading_ = false;
    StreamCallPtr<pm::SubscribePluginModelStatusRequest, pm::PluginModelStatusEvent> status_;
    Timer reconnect_;
    std::map<std::string, std::string> operationIds_;
    std::map<std::string, std::shared_ptr<Stream>> installs_;
    std::map<std::string, std::function<void()>> closers_;
    std::int64_t lastSequence_ = 0;
    int requestCounter_ = 0;
};

// The user text of a list or event error: none without a failure, else its safe message or
// `fallback` when that is empty.
std::optional<QString> modelStreamFailure(const brivanta::client::common::Error* error, const QString& fallback);
// The same for an operation's reply, and `fallback` when it did not succeed without an error.
std::optional<QString> modelUnaryFailure(const brivanta::client::common::Error* error, const QString& fallback, bool success);

} // namespace tolvane
