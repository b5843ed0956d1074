/*
 * Reads credit, metrics and usage summaries, and reads the file policy of a provider or deletes a
 * file under it. Each method builds its request, partly through helpers that validate the input,
 * and hands it to a checked call of the same class with the default deadline. A policy is fetched
 * and checked first, and a deletion is then built from it.
 */
#include "features/llm/data/runs/run_grpc_service.h"

#include "features/llm/data/common/llm_reply_error.h"
#include "features/llm/data/common/llm_request_error.h"
#include "features/llm/data/providers/provider_file_policy.h"
#include "features/llm/data/runs/run_metrics_rows.h"
#include "features/llm/data/runs/usage_analytics_values.h"

#include "core/async/clock.h"

// Credits of runs, runtime metrics, usage analytics and the files stored with providers.

namespace tolvane {

QCoro::Task<llm::RunCostSummary> RunGrpcService::runCostSummary(std::string runId) const
{
    requireNotBlank(runId, "run id is empty");
    llm::GetRunCostSummaryRequest request;
    request.set_run_id(std::move(runId));
    auto call = getRunCostSummary(std::move(request));
    auto response = co_await call;
    // The call is declared as requiring has_summary, so this moves a summary that was really sent.
    co_return std::move(*response.mutable_summary());
}

QCoro::Task<llm::RunRuntimeMetricsSummary> RunGrpcService::runtimeMetricsSummary(std::string threadId) const
{
    auto request = RunMetrics::request(threadId);
    // The builder returns nothing for an unusable thread id, so this test must come before the
    // dereference below.
    if (!request)
        throw LlmRequestError("thread id is empty");
    auto call = getRunRuntimeMetricsSummary(std::move(*request));
    auto response = co_await call;
    co_return std::move(*response.mutable_summary());
}

QCoro::Task<llm::UsageAnalyticsSummary> RunGrpcService::usageAnalytics(std::uint32_t days) const
{
    // The time is converted to local time before the request is built, because the period follows
    // the user's calendar days, not those of UTC.
    auto request = UsageAnalytics::request(days, clock().nowUtc().toLocalTime());
    auto call = getUsageAnalytics(std::move(request));
    auto response = co_await call;
    co_return std::move(*response.mutable_summary());
}

QCoro::Task<llm::ProviderFilePolicy> RunGrpcService::providerFilePolicy(std::string providerId,
    std::optional<CapabilityRoutingScope> currentScope) const
{
    auto request = ProviderFilePolicies::policyRequest(providerId, currentScope);
    auto call = getProviderFilePolicy(std::move(request));
    auto policy = co_await call;
    // The policy is compared with the same provider and scope that the request was built from. The
    // scope is the caller's value from before the call, so a change during the call is not noticed
    // here.
    if (!ProviderFilePolicies::isCurrent(policy, providerId, currentScope))
        throw LlmReplyError("provider file policy is not for the provider and scope asked for");
    co_return policy;
}

QCoro::Task<void> RunGrpcService::deleteProviderFileOf(llm::ProviderFilePolicy policy, std::string fileId) const
{
    auto request = ProviderFilePolicies::deleteRequest(policy, fileId);
    auto call = deleteProviderFile(std::move(request));
    // The reply is dropped because deleteProviderFile already throws when nothing was deleted.
    co_await call;
}

} // namespace tolvane
