#include "features/llm/data/runs/run_grpc_service.h"

#include "features/llm/data/runs/run_grpc_methods.h"

// The run service's remaining calls: each one checked call with the caller's deadline; guidance,
// interruption, metrics, usage and deletion also need their reply's result.

namespace tolvane {

#define TOLVANE_DEFINE_RUN_CALL(...) TOLVANE_LLM_DEFINE_CALL(RunGrpcService, runServiceMethod, __VA_ARGS__)
TOLVANE_RUN_CALLS(TOLVANE_DEFINE_RUN_CALL)
#undef TOLVANE_DEFINE_RUN_CALL

QCoro::Task<llm::ProviderFileDeleted> RunGrpcService::deleteProviderFile(
    llm::ProviderFileRequest request, Timeout timeout) const
{
    auto call = callChecked<llm::ProviderFileRequest, llm::ProviderFileDeleted>(
        runServiceMethod("DeleteProviderFile"), std::move(request), timeout);
    auto response = co_await call;
    // The reply has no envelope: nothing deleted is a failure without details.
    if (!response.deleted())
        throw handleCommonError(nullptr);
    co_return response;
}

} // namespace tolvane
