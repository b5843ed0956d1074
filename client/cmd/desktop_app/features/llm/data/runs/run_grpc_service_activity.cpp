#include "features/llm/data/runs/run_grpc_service.h"

#include "features/llm/data/runs/run_grpc_methods.h"

// The run service's remaining calls: each one checked call with the caller's deadline; guidance,
// interruption, metrics, usage and deletion also need their reply's result.

namespace tolvane {

QCoro::Task<llm::GetRunWorkspaceResponse> RunGrpcService::getRunWorkspace(
    llm::GetRunWorkspaceRequest request, Timeout timeout) const
{
    auto callTask = callChecked<llm::GetRunWorkspaceRequest, llm::GetRunWorkspaceResponse>(
        runServiceMethod("GetRunWorkspace"), std::move(request), timeout);
    co_return co_await callTask;
}

QCoro::Task<llm::GuideRunResponse> RunGrpcService::guideRun(
    llm::GuideRunRequest request, Timeout timeout) const
{
    auto call = callRequiring<llm::GuideRunRequest, llm::GuideRunResponse>(
        runServiceMethod("GuideRun"), std::move(request), &llm::GuideRunResponse::has_guidance,
        timeout);
    co_return co_await call;
}

QCoro::Task<llm::GuideRunResponse> RunGrpcService::guideRunSubAgent(
    llm::GuideRunSubAgentRequest request, Timeout timeout) const
{
    auto call = callRequiring<llm::GuideRunSubAgentRequest, llm::GuideRunResponse>(
        runServiceMethod("GuideRunSubAgent"), std::move(request), &llm::GuideRunResponse::has_guidance,
        timeout);
    co_return co_await call;
}

QCoro::Task<llm::InterruptRunSubAgentResponse> RunGrpcService::interruptRunSubAgent(
    llm::InterruptRunSubAgentRequest request, Timeout timeout) const
{
    auto call = callRequiring<llm::InterruptRunSubAgentRequest, llm::InterruptRunSubAgentResponse>(
        runServiceMethod("InterruptRunSubAgent"), std::move(request), &llm::InterruptRunSubAgentResponse::has_sub_agent,
        timeout);
    co_return co_await call;
}

QCoro::Task<llm::ListRunGuidanceResponse> RunGrpcService::listRunGuidance(
    llm::ListRunGuidanceRequest request, Timeout timeout) const
{
    auto callTask = callChecked<llm::ListRunGuidanceRequest, llm::ListRunGuidanceResponse>(
        runServiceMethod("ListRunGuidance"), std::move(request), timeout);
    co_return co_await callTask;
}

QCoro::Task<llm::GetRunCostSummaryResponse> RunGrpcService::getRunCostSummary(
    llm::GetRunCostSummaryRequest request, Timeout timeout) const
{
    auto callTask = callRequiring<llm::GetRunCostSummaryRequest, llm::GetRunCostSummaryResponse>(
        runServiceMethod("GetRunCostSummary"), std::move(request), &llm::GetRunCostSummaryResponse::has_summary, timeout);
    co_return co_await callTask;
}

QCoro::Task<llm::GetRunRuntimeMetricsSummaryResponse> RunGrpcService::getRunRuntimeMetricsSummary(
    llm::GetRunRuntimeMetricsSummaryRequest request, Timeout timeout) const
{
    auto call = callRequiring<llm::GetRunRuntimeMetricsSummaryRequest, llm::GetRunRuntimeMetricsSummaryResponse>(
        runServiceMethod("GetRunRuntimeMetricsSummary"), std::move(request), &llm::GetRunRuntimeMetricsSummaryResponse::has_summary,
        timeout);
    co_return co_await call;
}

QCoro::Task<llm::GetUsageAnalyticsResponse> RunGrpcService::getUsageAnalytics(
    llm::GetUsageAnalyticsRequest request, Timeout timeout) const
{
    auto call = callRequiring<llm::GetUsageAnalyticsRequest, llm::GetUsageAnalyticsResponse>(
        runServiceMethod("GetUsageAnalytics"), std::move(request), &llm::GetUsageAnalyticsResponse::has_summary,
        timeout);
    co_return co_await call;
}

QCoro::Task<llm::ProviderFilePage> RunGrpcService::listProviderFiles(
    llm::ProviderFileRequest request, Timeout timeout) const
{
    auto callTask = callChecked<llm::ProviderFileRequest, llm::ProviderFilePage>(
        runServiceMethod("ListProviderFiles"), std::move(request), timeout);
    co_return co_await callTask;
}

QCoro::Task<llm::ProviderFilePolicy> RunGrpcService::getProviderFilePolicy(
    llm::ProviderFileRequest request, Timeout timeout) const
{
    auto callTask = callChecked<llm::ProviderFileRequest, llm::ProviderFilePolicy>(
        runServiceMethod("GetProviderFilePolicy"), std::move(request), timeout);
    co_return co_await callTask;
}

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
