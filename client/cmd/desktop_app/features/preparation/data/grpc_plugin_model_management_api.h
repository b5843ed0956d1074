#pragma once

// The model calls of a plug-in worker: its model list, the install of one model with its status
// events, enable, disable, uninstall, cancel, the status stream and the quarantined snapshots.
// None has a deadline of its own; the caller's cancellation ends them.
//
// Preparing a plan (`forPreparation`) lists and installs through the preparation service always.
// The model card's API lists and installs through it only while nobody is signed in, asked at each
// call; every other call goes to the model-management service, built without interceptors.

#include "core/grpc/stream_call.h"
#include "core/services/base_grpc_service.h"
#include "features/preparation/domain/preparation_call.h"

#include "brivanta/client/plugins/management/plugin_model.pb.h"

#include <functional>
#include <optional>

namespace tolvane {

namespace pm = brivanta::client::plugins::management;

class GrpcPluginModelManagementApi : public BaseGrpcService {
public:
    static constexpr const char* kServicePath = "/brivanta.client.plugins.management.PluginPreparationService/";
    static constexpr const char* kManagementPath = "/brivanta.client.plugins.management.PluginModelManagementService/";

    // Whether someone is signed in; none while that is not known yet (counts as signed in).
    using SignedInQuery = std::function<std::optional<bool>()>;

    // The preparation mode.
    explicit GrpcPluginModelManagementApi(const ChannelProvider& channels) : BaseGrpcService(channels) {}
    // The model card's mode.
    GrpcPluginModelManagementApi(const ChannelProvider& channels, SignedInQuery isLoggedIn)
        : BaseGrpcService(channels), forcePreparation_(false), isLoggedIn_(std::move(isLoggedIn))
    {
    }

    // Whether list and install go to the preparation service for this call.
    bool routesToPreparation() const;

    // A failed call throws the public failure of handleGrpcError; `cancel` ends it with GrpcError.
    PreparationCall<pm::ListPluginModelsResponse> listPluginModels(const pm::ListPluginModelsRequest& request) const;
    // Errors reach `handlers.onFinished` raw.
    StreamCallPtr<pm::PluginModelOperationRequest, pm::PluginModelStatusEvent> installPluginModel(
        const pm::PluginModelOperationRequest& request, StreamHandlers<pm::PluginModelStatusEvent> handlers) const;
    StreamCallPtr<pm::SubscribePluginModelStatusRequest, pm::PluginModelStatusEvent> subscribePluginModelStatus(
        const pm::SubscribePluginModelStatusRequest& request, StreamHandlers<pm::PluginModelStatusEvent> handlers) const;

    // Transport failures throw the public failure of handleGrpcError.
    QCoro::Task<pm::PluginModelOperationResponse> enablePluginModel(pm::PluginModelOperationRequest request) const;
    QCoro::Task<pm::PluginModelOperationResponse> disablePluginModel(pm::PluginModelOperationRequest request) const;
    QCoro::Task<pm::PluginModelOperationResponse> uninstallPluginModel(pm::PluginModelOperationRequest request) const;
    QCoro::Task<pm::PluginModelOperationResponse> cancelPluginModelOperation(
        pm::CancelPluginModelOperationRequest request) const;
    QCoro::Task<pm::ListQuarantinedModelSnapshotsResponse> listQuarantinedModelSnapshots(
        pm::ListQuarantinedModelSnapshotsRequest request) const;
    QCoro::Task<pm::DeleteQuarantinedModelSnapshotResponse> deleteQuarantinedModelSnapshot(
        pm::DeleteQuarantinedModelSnapshotRequest request) const;

protected:
    QString serviceName() const override { return QStringLiteral("GrpcPluginModelManagementApi"); }

private:
    template <class Request, class Response>
    QCoro::Task<Response> managementCall(const char* name, Request request) const;

    bool forcePreparation_ = true;
    SignedInQuery isLoggedIn_;
};

} // namespace tolvane
