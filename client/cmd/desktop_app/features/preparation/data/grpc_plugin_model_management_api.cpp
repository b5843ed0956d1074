#include "features/preparation/data/grpc_plugin_model_management_api.h"

#include "core/services/grpc_error.h"
#include "features/preparation/data/cancellable_unary.h"

namespace tolvane {

namespace {

std::string method(const char* name)
{
    return std::string(GrpcPluginModelManagementApi::kServicePath) + name;
}

QCoro::Task<pm::ListPluginModelsResponse> mapped(QCoro::Task<pm::ListPluginModelsResponse> call,
    std::function<GrpcPublicFailure(const grpc::Status&)> map)
{
    try {
        co_return co_await call;
    } catch (const GrpcError& error) {
        if (error.status.error_code() == grpc::StatusCode::CANCELLED) {
            throw;
        }
        throw map(error.status);
    }
}

CallOptions withoutDeadline()
{
    return CallOptions{};
}

} // namespace

PreparationCall<pm::ListPluginModelsResponse> GrpcPluginModelManagementApi::listPluginModels(
    const pm::ListPluginModelsRequest& request) const
{
    auto call = startCancellableUnary<pm::ListPluginModelsRequest, pm::ListPluginModelsResponse>(channel(),
        method("ListPluginModels"), request, withClientInterceptors(withoutDeadline()));
    return {mapped(std::move(call.future), [this](const grpc::Status& status) { return handleGrpcError(status); }),
        std::move(call.cancel)};
}

StreamCallPtr<pm::PluginModelOperationRequest, pm::PluginModelStatusEvent> GrpcPluginModelManagementApi::installPluginModel(
    const pm::PluginModelOperationRequest& request, StreamHandlers<pm::PluginModelStatusEvent> handlers) const
{
    return serverStream<pm::PluginModelOperationRequest, pm::PluginModelStatusEvent>(method("InstallPluginModel"),
        request, withoutDeadline(), std::move(handlers));
}

} // namespace tolvane
