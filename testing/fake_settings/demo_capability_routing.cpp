#include "testing/fake_settings/demo_capability_routing.h"

namespace tolvane::test {

namespace {

namespace cap = brivanta::facade::capability;
namespace common = brivanta::client::common;

void addCandidate(cap::ListCloudTargetsResponse* response, const char* provider, const char* name, const char* model,
    std::initializer_list<common::WorkerType> kinds, bool active, bool validated)
{
    cap::CloudTargetCandidate* candidate = response->add_candidates();
    candidate->set_provider_id(provider);
    candidate->set_display_name(name);
    candidate->set_model_id(model);
    for (common::WorkerType kind : kinds) {
        candidate->add_capabilities(kind);
    }
    candidate->set_active(active);
    candidate->set_validation_current_passed(validated);
}

} // namespace

DemoCapabilityRoutingService::DemoCapabilityRoutingService()
{
    policy_.set_mode(cap::ROUTING_MODE_LOCAL_FIRST);
    policy_.set_revision(1);
}

grpc::Status DemoCapabilityRoutingService::GetRoutingPolicy(grpc::ServerContext*, const cap::GetRoutingPolicyRequest*,
    cap::GetRoutingPolicyResponse* response)
{
    std::lock_guard lock(mutex_);
    response->set_success(true);
    *response->mutable_policy() = policy_;
    return grpc::Status::OK;
}

grpc::Status DemoCapabilityRoutingService::ListCloudTargets(grpc::ServerContext*,
    const cap::ListCloudTargetsRequest* request, cap::ListCloudTargetsResponse* response)
{
    response->set_success(true);
    *response->mutable_scope() = request->scope();
    addCandidate(response, "cloud-chat", "云端对话", "chat-large", {common::WORKER_TYPE_LLM, common::WORKER_TYPE_VLM}, true, true);
    addCandidate(response, "cloud-speech", "云端语音", "speech-v2", {common::WORKER_TYPE_ASR, common::WORKER_TYPE_TTS}, true, true);
    addCandidate(response, "cloud-embed", "向量服务", "embed-small", {common::WORKER_TYPE_TEXT_EMBEDDING}, true, false);
    addCandidate(response, "old-rerank", "旧重排服务", "rerank-v1", {common::WORKER_TYPE_RERANK}, false, true);
    return grpc::Status::OK;
}

grpc::Status DemoCapabilityRoutingService::UpdateRoutingPolicy(grpc::ServerContext*,
    const cap::UpdateRoutingPolicyRequest* request, cap::UpdateRoutingPolicyResponse* response)
{
    std::lock_guard lock(mutex_);
    if (request->expected_revision() != policy_.revision()) {
        response->mutable_error()->set_code(common::ERROR_CODE_INVALID_PARAMETER);
        response->mutable_error()->set_message("routing policy revision changed");
        return grpc::Status::OK;
    }
    policy_.set_mode(request->mode());
    policy_.clear_cloud_targets();
    for (const cap::CloudModelTarget& target : request->cloud_targets()) {
        *policy_.add_cloud_targets() = target;
    }
    policy_.set_revision(policy_.revision() + 1);
    response->set_success(true);
    *response->mutable_policy() = policy_;
    return grpc::Status::OK;
}

} // namespace tolvane::test
