/*
 * Implements the handlers of the scripted feature service in two shapes. Those for adding,
 * updating, installing, upgrading and setting web search first log the request under the shared
 * mutex and then answer; the other four only answer. Every handler takes exactly one reply from
 * the queue of its own method, and that reply decides the response and the gRPC status.
 */
#include "testing/fake_llm/fake_feature_service.h"

namespace tolvane::test {

// Returns a snapshot: calls that arrive later don't appear in a vector already obtained, so read
// it again after each step.
std::vector<llm::AddMCPServerRequest> FakeFeatureService::addRequests() const
{
    return copyOf(addRequests_);
}

std::vector<llm::UpdateMCPServerRequest> FakeFeatureService::updateRequests() const
{
    return copyOf(updateRequests_);
}

std::vector<llm::InstallMCPServerRequest> FakeFeatureService::installRequests() const
{
    return copyOf(installRequests_);
}

std::vector<llm::UpgradeMCPServerRequest> FakeFeatureService::upgradeRequests() const
{
    return copyOf(upgradeRequests_);
}

std::vector<llm::SetWebSearchConfigRequest> FakeFeatureService::webSearchRequests() const
{
    return copyOf(webSearchRequests_);
}

// The request is logged before the reply is taken, so a client that has its answer can rely on the
// request being in addRequests().
grpc::Status FakeFeatureService::AddMCPServer(grpc::ServerContext* context,
    const llm::AddMCPServerRequest* request, llm::AddMCPServerResponse* response)
{
    record(addRequests_, *request);
    return addMCPServer.next().answer(context, response);
}

grpc::Status FakeFeatureService::UpdateMCPServer(grpc::ServerContext* context,
    const llm::UpdateMCPServerRequest* request, llm::UpdateMCPServerResponse* response)
{
    record(updateRequests_, *request);
    return updateMCPServer.next().answer(context, response);
}

grpc::Status FakeFeatureService::InstallMCPServer(grpc::ServerContext* context,
    const llm::InstallMCPServerRequest* request, llm::InstallMCPServerResponse* response)
{
    record(installRequests_, *request);
    return installMCPServer.next().answer(context, response);
}

grpc::Status FakeFeatureService::UpgradeMCPServer(grpc::ServerContext* context,
    const llm::UpgradeMCPServerRequest* request, llm::UpgradeMCPServerResponse* response)
{
    record(upgradeRequests_, *request);
    return upgradeMCPServer.next().answer(context, response);
}

// The request parameter is unnamed because it is not kept; a test sees only the effect of the
// reply.
grpc::Status FakeFeatureService::GetWebSearchConfig(grpc::ServerContext* context,
    const llm::GetWebSearchConfigRequest*, llm::GetWebSearchConfigResponse* response)
{
    return getWebSearchConfig.next().answer(context, response);
}

grpc::Status FakeFeatureService::SetWebSearchConfig(grpc::ServerContext* context,
    const llm::SetWebSearchConfigRequest* request, llm::SetWebSearchConfigResponse* response)
{
    record(webSearchRequests_, *request);
    return setWebSearchConfig.next().answer(context, response);
}

// A removal uses up one queued reply but leaves no entry in any log.
grpc::Status FakeFeatureService::RemoveMCPServer(grpc::ServerContext* context,
    const llm::RemoveMCPServerRequest*, llm::RemoveMCPServerResponse* response)
{
    return removeMCPServer.next().answer(context, response);
}

// Preparing an upgrade isn't logged; only the upgrade itself shows up in upgradeRequests().
grpc::Status FakeFeatureService::PrepareMCPServerUpgrade(grpc::ServerContext* context,
    const llm::PrepareMCPServerUpgradeRequest*, llm::PrepareMCPServerUpgradeResponse* response)
{
    return prepareMCPServerUpgrade.next().answer(context, response);
}

grpc::Status FakeFeatureService::GetRerankerConfig(grpc::ServerContext* context,
    const llm::GetRerankerConfigRequest*, llm::GetRerankerConfigResponse* response)
{
    return getRerankerConfig.next().answer(context, response);
}

} // namespace tolvane::test
