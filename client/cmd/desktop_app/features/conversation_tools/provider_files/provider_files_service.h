#pragma once

// The node agent's operations on a provider's cloud file store: its policy for the routing scope
// in force, one page of its files, and the deletion of one file. A policy obtained once is sent
// back with each list and delete request, so both act on the configuration it describes.
//
//   auto policy = co_await ProviderFilesService::instance().getProviderFilePolicy("p", scope);
//   auto page = co_await ProviderFilesService::instance().listProviderFiles(policy, "");

#include "features/llm/data/runs/run_grpc_service.h"

#include "core/services/capability_routing_scope.h"
#include "core/services/channel_provider.h"

#include "brivanta/facade/llm/runs.pb.h"

#include <QCoro/QCoroTask>

#include <chrono>
#include <optional>
#include <string>

namespace tolvane {

class ProviderFilesService {
public:
    static constexpr std::chrono::seconds kPolicyTimeout{20};
    static constexpr std::chrono::seconds kListTimeout{30};
    static constexpr std::chrono::seconds kDeleteTimeout{30};

    explicit ProviderFilesService(const ChannelProvider& channels);
    static ProviderFilesService& instance();

    // The policy as answered; refuses (LlmRequestError) without a provider id or a routing scope.
    QCoro::Task<brivanta::facade::llm::ProviderFilePolicy> getProviderFilePolicy(std::string providerId,
        std::optional<CapabilityRoutingScope> scope) const;
    // The page after `cursor` (the first page for an empty cursor), as answered.
    QCoro::Task<brivanta::facade::llm::ProviderFilePage> listProviderFiles(
        brivanta::facade::llm::ProviderFilePolicy policy, std::string cursor) const;
    // An answer that deleted nothing is a failure.
    QCoro::Task<void> deleteProviderFile(brivanta::facade::llm::ProviderFilePolicy policy, std::string fileId) const;

private:
    RunGrpcService runs_;
};

} // namespace tolvane
