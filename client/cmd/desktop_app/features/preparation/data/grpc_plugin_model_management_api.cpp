/*
 * Sends the model calls of plug-in workers to one of two services. Listing and installing pick the
 * service anew at each call, through routesToPreparation; the status stream and the unary
 * operations use the management service. The listing can be cancelled and maps its failures on the
 * way out, while the streams hand their handlers over untouched. The remaining operations share
 * managementCall, which turns a failed status into an exception and returns the reply otherwise.
 * Coroutines and callbacks here use this object after a call has started, so it must outlive them.
 */
#include "features/preparation/data/grpc_plugin_model_management_api.h"

#include "core/grpc/unary_call.h"
#include "core/services/grpc_error.h"
#include "features/preparation/data/cancellable_unary.h"

namespace tolvane {

namespace {

std::string modelManagementMethod(const char* name)
{
    return std::string(GrpcPluginModelManagementApi::kServicePath) + name;
}

// Awaits the listing and translates its transport failure. The task and the mapping function are
// taken by value, so they live in the coroutine frame for as long as the call is pending.
QCoro::Task<pm::ListPluginModelsResponse> mapped(QCoro::Task<pm::ListPluginModelsResponse> call,
    std::function<GrpcPublicFailure(const grpc::Status&)> map)
{
    try {
        co_return co_await call;
    } catch (const GrpcError& error) {
        // CANCELLED stays a GrpcError, so a caller can tell its own cancellation from a failure.
        // Other statuses, such as UNAVAILABLE, leave as the mapped public failure.
        if (error.status.error_code() == grpc::StatusCode::CANCELLED) {
            throw;
        }
        throw map(error.status);
    }
}

std::string managementMethod(const char* name)
{
    return std::string(GrpcPluginModelManagementApi::kManagementPath) + name;
}

// The options carry no deadline, so an install that takes hours is not cut off by a timer on this
// side.
CallOptions withoutDeadline()
{
    return CallOptions{};
}

} // namespace

bool GrpcPluginModelManagementApi::routesToPreparation() const
{
    if (forcePreparation_) {
        return true;
    }
    // Without a query the answer is unknown, the same as a query that returns nothing.
    const std::optional<bool> signedIn = isLoggedIn_ ? isLoggedIn_() : std::nullopt;
    // An empty optional does not equal false. So false gives true here, while both true and
    // unknown give false and keep the call on the management service.
    return signedIn == false;
}

PreparationCall<pm::ListPluginModelsResponse> GrpcPluginModelManagementApi::listPluginModels(
    const pm::ListPluginModelsRequest& request) const
{
    // Asked once and kept, so the interceptors and the method path agree even if the sign-in state
    // changes meanwhile.
    const bool preparation = routesToPreparation();
    CallOptions options = preparation ? withClientInterceptors(withoutDeadline()) : withoutDeadline();
    auto call = startCancellableUnary<pm::ListPluginModelsRequest, pm::ListPluginModelsResponse>(channel(),
        preparation ? modelManagementMethod("ListPluginModels") : managementMethod("ListPluginModels"), request, std::move(options));
    // Only the future is wrapped. The cancel operation is that of the underlying call, and its
    // CANCELLED error passes through mapped unchanged.
    return {mapped(std::move(call.future), [this](const grpc::Status& status) { return handleGrpcError(status); }),
        std::move(call.cancel)};
}

StreamCallPtr<pm::PluginModelOperationRequest, pm::PluginModelStatusEvent> GrpcPluginModelManagementApi::installPluginModel(
    const pm::PluginModelOperationRequest& request, StreamHandlers<pm::PluginModelStatusEvent> handlers) const
{
    // The service is chosen when the stream opens. A later sign-in or sign-out does not move a
    // running install.
    if (routesToPreparation()) {
        return serverStream<pm::PluginModelOperationRequest, pm::PluginModelStatusEvent>(modelManagementMethod("InstallPluginModel"),
            request, withoutDeadline(), std::move(handlers));
    }
    return openServerStream<pm::PluginModelOperationRequest, pm::PluginModelStatusEvent>(channel(),
        managementMethod("InstallPluginModel"), request, withoutDeadline(), std::move(handlers));
}

StreamCallPtr<pm::SubscribePluginModelStatusRequest, pm::PluginModelStatusEvent>
GrpcPluginModelManagementApi::subscribePluginModelStatus(const pm::SubscribePluginModelStatusRequest& request,
    StreamHandlers<pm::PluginModelStatusEvent> handlers) const
{
    // Goes to the management service in both modes, without asking routesToPreparation.
    return openServerStream<pm::SubscribePluginModelStatusRequest, pm::PluginModelStatusEvent>(channel(),
        managementMethod("SubscribePluginModelStatus"), request, withoutDeadline(), std::move(handlers));
}

template <class Request, class Response>
QCoro::Task<Response> GrpcPluginModelManagementApi::managementCall(const char* name, Request request) const
{
    // Not callUnary: the management service is called without interceptors and without a deadline.
    auto pending = unaryWhileAlive<Request, Response>(channel(), managementMethod(name), std::move(request), withoutDeadline());
    auto result = co_await pending;
    // Only the transport status is examined. An error carried inside a successful reply is
    // returned as part of it, for the caller to check.
    if (!result.ok()) {
        throw handleGrpcError(result.status);
    }
    co_return std::move(result.response);
}

// This and the operations below differ only in message types and method name. The name is joined
// to the service path as plain text, so the compiler does not catch a misspelt one.
QCoro::Task<pm::PluginModelOperationResponse> GrpcPluginModelManagementApi::enablePluginModel(
    pm::PluginModelOperationRequest request) const
{
    return managementCall<pm::PluginModelOperationRequest, pm::PluginModelOperationResponse>(
        "EnablePluginModel", std::move(request));
}

QCoro::Task<pm::PluginModelOperationResponse> GrpcPluginModelManagementApi::disablePluginModel(
    pm::PluginModelOperationRequest request) const
{
    return managementCall<pm::PluginModelOperationRequest, pm::PluginModelOperationResponse>(
        "DisablePluginModel", std::move(request));
}

QCoro::Task<pm::PluginModelOperationResponse> GrpcPluginModelManagementApi::uninstallPluginModel(
    pm::PluginModelOperationRequest request) const
{
    return managementCall<pm::PluginModelOperationRequest, pm::PluginModelOperationResponse>(
        "UninstallPluginModel", std::move(request));
}

// A request to the service, separate from the local stream: it does not cancel the call object
// that installPluginModel returned, which its caller holds.
QCoro::Task<pm::PluginModelOperationResponse> GrpcPluginModelManagementApi::cancelPluginModelOperation(
    pm::CancelPluginModelOperationRequest request) const
{
    return managementCall<pm::CancelPluginModelOperationRequest, pm::PluginModelOperationResponse>(
        "CancelPluginModelOperation", std::move(request));
}

QCoro::Task<pm::ListQuarantinedModelSnapshotsResponse> GrpcPluginModelManagementApi::listQuarantinedModelSnapshots(
    pm::ListQuarantinedModelSnapshotsRequest request) const
{
    return managementCall<pm::ListQuarantinedModelSnapshotsRequest, pm::ListQuarantinedModelSnapshotsResponse>(
        "ListQuarantinedModelSnapshots", std::move(request));
}

QCoro::Task<pm::DeleteQuarantinedModelSnapshotResponse> GrpcPluginModelManagementApi::deleteQuarantinedModelSnapshot(
    pm::DeleteQuarantinedModelSnapshotRequest request) const
{
    return managementCall<pm::DeleteQuarantinedModelSnapshotRequest, pm::DeleteQuarantinedModelSnapshotResponse>(
        "DeleteQuarantinedModelSnapshot", std::move(request));
}

} // namespace tolvane
