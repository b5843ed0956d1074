#pragma once

// Does the work of one plan resource: a built-in model through the built-in model facade, a
// plug-in package through the plug-in service, a model of a plug-in through the plug-in model
// calls. Every answer is checked against what was asked, the result is verified before the
// terminal event, and the token is honoured at every wait and between events. It never retries
// and never rolls back; it keeps no state between installs.
//
//   auto subscription = installer.install(resource, token, {
//       [](const PreparationProgress& progress) { ... },
//       [](std::exception_ptr error) { ... }});       // null: the stream ended

#include "core/connection/plugin/plugin_grpc_service.h"
#include "features/preparation/data/grpc_plugin_model_management_api.h"
#include "features/preparation/domain/builtin_models_service.h"
#include "features/preparation/domain/preparation_cancellation.h"
#include "features/preparation/domain/preparation_progress.h"
#include "features/preparation/domain/progress_stream.h"

#include "brivanta/facade/models/preparation.pb.h"

#include <memory>

namespace tolvane {

namespace fm = brivanta::facade::models;

class PreparationInstaller {
public:
    // The three services must outlive every install started here.
    PreparationInstaller(const BuiltinModelsService& builtinModels, const PluginGrpcService& plugins,
        const GrpcPluginModelManagementApi& pluginModels)
        : builtinModels_(builtinModels), plugins_(plugins), pluginModels_(pluginModels)
    {
    }

    // Starts at once. Cancelling the subscription cancels the call in flight; no callback follows.
    StreamSubscriptionPtr install(const fm::PreparationResource& resource,
        std::shared_ptr<PreparationCancellation> token, StreamListener<PreparationProgress> listener) const;

    struct Run;

private:
    QCoro::Task<void> run(std::shared_ptr<Run> run, fm::PreparationResource resource,
        std::shared_ptr<PreparationCancellation> token) const;
    QCoro::Task<void> builtin(std::shared_ptr<Run> run, fm::PreparationResource resource,
        std::shared_ptr<PreparationCancellation> token) const;
    QCoro::Task<void> model(std::shared_ptr<Run> run, fm::PreparationResource resource,
        std::shared_ptr<PreparationCancellation> token) const;
    QCoro::Task<void> package(std::shared_ptr<Run> run, fm::PreparationResource resource,
        std::shared_ptr<PreparationCancellation> token) const;
    QCoro::Task<pm::ListInstalledPluginsResponse> installedPlugins(std::shared_ptr<Run> run,
        std::shared_ptr<PreparationCancellation> token) const;
    QCoro::Task<brivanta::client::plugins::common::ModelSnapshot> snapshot(std::shared_ptr<Run> run,
        fm::PluginModelPreparationResource model, std::shared_ptr<PreparationCancellation> token) const;

    const BuiltinModelsService& builtinModels_;
    const PluginGrpcService& plugins_;
    const GrpcPluginModelManagementApi& pluginModels_;
};

} // namespace tolvane
