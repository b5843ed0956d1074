#pragma once

// The model calls of the plug-in preparation service that preparing a plan needs: the list of a
// worker's models and the install of one model with its status events. Neither has a deadline of
// its own; the caller's cancellation ends them.

#include "core/grpc/stream_call.h"
#include "core/services/base_grpc_service.h"
#include "features/preparation/domain/preparation_call.h"

#include "brivanta/client/plugins/management/plugin_model.pb.h"

namespace tolvane {

namespace pm = brivanta::client::plugins::management;

class GrpcPluginModelManagementApi : public BaseGrpcService {
public:
    static constexpr const char* kServicePath = "/brivanta.client.plugins.management.PluginPreparationService/";

    using BaseGrpcService::BaseGrpcService;

    // A failed call throws the public failure of handleGrpcError; `cancel` ends it with GrpcError.
    PreparationCall<pm::ListPluginModelsResponse> listPluginModels(const pm::ListPluginModelsRequest& request) const;
    // Errors reach `handlers.onFinished` raw.
    StreamCallPtr<pm::PluginModelOperationRequest, pm::PluginModelStatusEvent> installPluginModel(
        const pm::PluginModelOperationRequest& request, StreamHandlers<pm::PluginModelStatusEvent> handlers) const;

protected:
    QString serviceName() const override { return QStringLiteral("GrpcPluginModelManagementApi"); }
};

} // namespace tolvane
