/*
 * Sends run, usage and provider-file calls through callChecked and hands the typed replies back to
 * the awaiting caller. Some methods return the reply untouched; others first look for the one
 * field without which the reply is of no use. When that field is missing, the reply goes to
 * throwReplyFailure, except for file deletion, which has its own rule. Requests are taken by
 * value, so each coroutine owns its request across suspension.
 */
#include "features/llm/data/run_grpc_service.h"

#include "features/llm/data/run_grpc_methods.h"

// The run service's remaining calls: each one checked call with the caller's deadline; guidance,
// interruption, metrics, usage and deletion also need their reply's result.

namespace tolvane {

// No field of the reply is tested here, so a caller that needs a certain part must check for it.
QCoro::Task<llm::GetRunWorkspaceResponse> RunGrpcService::getRunWorkspace(
    llm::GetRunWorkspaceRequest request, Timeout timeout) const
{
    co_return co_await callChecked<llm::GetRunWorkspaceRequest, llm::GetRunWorkspaceResponse>(
        runServiceMethod("GetRunWorkspace"), std::move(request), timeout);
}

QCoro::Task<llm::GuideRunResponse> RunGrpcService::guideRun(
    llm::GuideRunRequest request, Timeout timeout) const
{
    auto call = callChecked<llm::GuideRunRequest, llm::GuideRunResponse>(
        runServiceMethod("GuideRun"), std::move(request), timeout);
    auto response = co_await call;
    // An accepted call is not enough: the caller expects the guidance entry, and a getter on an
    // absent submessage would quietly yield an empty one.
    if (!response.has_guidance())
        throwReplyFailure(response);
    co_return response;
}

// Shares its reply type with guideRun and so applies the same test; the request type and method
// name differ.
QCoro::Task<llm::GuideRunResponse> RunGrpcService::guideRunSubAgent(
    llm::GuideRunSubAgentRequest request, Timeout timeout) const
{
    auto call = callChecked<llm::GuideRunSubAgentRequest, llm::GuideRunResponse>(
        runServiceMethod("GuideRunSubAgent"), std::move(request), timeout);
    auto response = co_await call;
    if (!response.has_guidance())
        throwReplyFailure(response);
    co_return response;
}

QCoro::Task<llm::InterruptRunSubAgentResponse> RunGrpcService::interruptRunSubAgent(
    llm::InterruptRunSubAgentRequest request, Timeout timeout) const
{
    auto call = callChecked<llm::InterruptRunSubAgentRequest, llm::InterruptRunSubAgentResponse>(
        runServiceMethod("InterruptRunSubAgent"), std::move(request), timeout);
    auto response = co_await call;
    // The interrupted sub-agent must be in the reply, since it is the result the caller asked for.
    if (!response.has_sub_agent())
        throwReplyFailure(response);
    co_return response;
}

// A run without guidance is a normal case, so an empty list is returned and not treated as a
// failure.
QCoro::Task<llm::ListRunGuidanceResponse> RunGrpcService::listRunGuidance(
    llm::ListRunGuidanceRequest request, Timeout timeout) const
{
    co_return co_await callChecked<llm::ListRunGuidanceRequest, llm::ListRunGuidanceResponse>(
        runServiceMethod("ListRunGuidance"), std::move(request), timeout);
}

QCoro::Task<llm::GetRunCostSummaryResponse> RunGrpcService::getRunCostSummary(
    llm::GetRunCostSummaryRequest request, Timeout timeout) const
{
    co_return co_await callChecked<llm::GetRunCostSummaryRequest, llm::GetRunCostSummaryResponse>(
        runServiceMethod("GetRunCostSummary"), std::move(request), timeout);
}

QCoro::Task<llm::GetRunRuntimeMetricsSummaryResponse> RunGrpcService::getRunRuntimeMetricsSummary(
    llm::GetRunRuntimeMetricsSummaryRequest request, Timeout timeout) const
{
    auto call = callChecked<llm::GetRunRuntimeMetricsSummaryRequest, llm::GetRunRuntimeMetricsSummaryResponse>(
        runServiceMethod("GetRunRuntimeMetricsSummary"), std::move(request), timeout);
    auto response = co_await call;
    // A missing summary would otherwise read as all zeros, which looks like a run with no
    // activity.
    if (!response.has_summary())
        throwReplyFailure(response);
    co_return response;
}

QCoro::Task<llm::GetUsageAnalyticsResponse> RunGrpcService::getUsageAnalytics(
    llm::GetUsageAnalyticsRequest request, Timeout timeout) const
{
    auto call = callChecked<llm::GetUsageAnalyticsRequest, llm::GetUsageAnalyticsResponse>(
        runServiceMethod("GetUsageAnalytics"), std::move(request), timeout);
    auto response = co_await call;
    // Same reason as for the runtime metrics: absent usage must not pass for zero usage.
    if (!response.has_summary())
        throwReplyFailure(response);
    co_return response;
}

// The listing, policy and deletion calls share one request type, so the method name alone tells
// the server which is meant. Take care when copying one of them.
QCoro::Task<llm::ProviderFilePage> RunGrpcService::listProviderFiles(
    llm::ProviderFileRequest request, Timeout timeout) const
{
    co_return co_await callChecked<llm::ProviderFileRequest, llm::ProviderFilePage>(
        runServiceMethod("ListProviderFiles"), std::move(request), timeout);
}

QCoro::Task<llm::ProviderFilePolicy> RunGrpcService::getProviderFilePolicy(
    llm::ProviderFileRequest request, Timeout timeout) const
{
    co_return co_await callChecked<llm::ProviderFileRequest, llm::ProviderFilePolicy>(
        runServiceMethod("GetProviderFilePolicy"), std::move(request), timeout);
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
