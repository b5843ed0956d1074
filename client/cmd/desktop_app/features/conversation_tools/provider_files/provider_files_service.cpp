/*
 * Turns each store operation into a request built by ProviderFilePolicies and sends it through
 * runs_ with that operation's own time limit. The methods are coroutines, so an exception from
 * building a request reaches the caller when the task is awaited.
 */
#include "features/conversation_tools/provider_files/provider_files_service.h"

#include "features/llm/data/providers/provider_file_policy.h"

#include "core/connection/recovery/node_agent_connector.h"

namespace tolvane {

namespace llm = brivanta::facade::llm;

ProviderFilesService::ProviderFilesService(const ChannelProvider& channels) : runs_(channels) {}

ProviderFilesService& ProviderFilesService::instance()
{
    // Created on first use and kept until exit, which matters because a pending call still uses
    // runs_ when it resumes.
    static ProviderFilesService service(NodeAgentConnector::instance());
    return service;
}

QCoro::Task<llm::ProviderFilePolicy> ProviderFilesService::getProviderFilePolicy(std::string providerId,
    std::optional<CapabilityRoutingScope> scope) const
{
    auto request = ProviderFilePolicies::policyRequest(providerId, scope);
    auto call = runs_.getProviderFilePolicy(std::move(request), kPolicyTimeout);
    co_return co_await call;
}

QCoro::Task<llm::ProviderFilePage> ProviderFilesService::listProviderFiles(llm::ProviderFilePolicy policy,
    std::string cursor) const
{
    auto request = ProviderFilePolicies::listRequest(policy, cursor);
    auto call = runs_.listProviderFiles(std::move(request), kListTimeout);
    co_return co_await call;
}

QCoro::Task<void> ProviderFilesService::deleteProviderFile(llm::ProviderFilePolicy policy, std::string fileId) const
{
    // The policy goes into the request along with the file id; the id is not sent alone.
    auto request = ProviderFilePolicies::deleteRequest(policy, fileId);
    auto call = runs_.deleteProviderFile(std::move(request), kDeleteTimeout);
    co_await call;
}

} // namespace tolvane
