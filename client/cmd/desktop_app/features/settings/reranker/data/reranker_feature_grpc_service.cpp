/*
 * Reads and writes the reranker setting over gRPC and offers the process-wide service through
 * rerankerFeatureGatewayProvider. Both calls check the connection first, then send a request
 * through the AgentFacadeService base and convert the settings in the reply to a RerankerConfig.
 */
#include "features/settings/reranker/data/reranker_feature_grpc_service.h"

#include "features/llm/data/common/connection_check.h"

#include "core/connection/recovery/node_agent_connector.h"
#include "core/state/ref.h"

namespace tolvane {

namespace llm = brivanta::facade::llm;

namespace {

// Builds the full gRPC path: "GetRerankerConfig" becomes
// "/brivanta.facade.llm.FeatureService/GetRerankerConfig".
std::string method(const char* name)
{
    return std::string("/brivanta.facade.llm.FeatureService/") + name;
}

} // namespace

RerankerFeatureGrpcService& RerankerFeatureGrpcService::instance()
{
    // Built on the first call; C++ guarantees a single initialisation even if threads race here.
    static RerankerFeatureGrpcService service(NodeAgentConnector::instance());
    return service;
}

// channels is kept by reference, so it must outlive the service.
RerankerFeatureGrpcService::RerankerFeatureGrpcService(const ChannelProvider& channels)
    : AgentFacadeService(channels), channels_(channels)
{
}

QCoro::Task<RerankerConfig> RerankerFeatureGrpcService::getRerankerConfig()
{
    // Inside a coroutine, a throw from this check reaches the caller through the task when it is
    // awaited.
    requireNodeAgentConnection(channels_);
    auto call = callChecked<llm::GetRerankerConfigRequest, llm::GetRerankerConfigResponse>(
        method("GetRerankerConfig"), llm::GetRerankerConfigRequest());
    const auto response = co_await call;
    // An unset settings field reads as the protobuf default message, whose mode converts to off.
    co_return rerankerConfigFromProto(response.settings());
}

// The config is taken by value, so the coroutine owns its copy whatever the caller does with the
// original.
QCoro::Task<RerankerConfig> RerankerFeatureGrpcService::setRerankerConfig(RerankerConfig config)
{
    requireNodeAgentConnection(channels_);
    llm::SetRerankerConfigRequest request;
    *request.mutable_settings() = rerankerConfigToProto(config);
    // Without the stored settings the save cannot be shown as it stands; reading that as "off"
    // would report a setting the node agent never confirmed.
    auto call = callRequiring<llm::SetRerankerConfigRequest, llm::SetRerankerConfigResponse>(
        method("SetRerankerConfig"), std::move(request), &llm::SetRerankerConfigResponse::has_settings,
        std::nullopt);
    const auto response = co_await call;
    // Returns the settings from the reply, not the config passed in.
    co_return rerankerConfigFromProto(response.settings());
}

const Provider<std::shared_ptr<RerankerFeatureGateway>> rerankerFeatureGatewayProvider{
    "rerankerFeatureGatewayProvider", [](Ref&) -> std::shared_ptr<RerankerFeatureGateway> {
        // The service lives for the process; the holder only lends it.
        return std::shared_ptr<RerankerFeatureGateway>(&RerankerFeatureGrpcService::instance(),
            [](RerankerFeatureGateway*) {});
    }};

} // namespace tolvane
