#pragma once

// Only the reranker methods of the node agent's feature service, scripted per test, for suites
// that need no MCP or web search fakes beside them.

#include "testing/fake_node_agent/scripted_replies.h"
#include "testing/fake_services/request_log.h"

#include "brivanta/facade/llm/features.grpc.pb.h"

namespace tolvane::test {

class FakeRerankerSettingsService final : public brivanta::facade::llm::FeatureService::Service {
    TOLVANE_FAKE_UNARY(GetRerankerConfig, brivanta::facade::llm::GetRerankerConfigRequest,
        brivanta::facade::llm::GetRerankerConfigResponse)
    TOLVANE_FAKE_UNARY(SetRerankerConfig, brivanta::facade::llm::SetRerankerConfigRequest,
        brivanta::facade::llm::SetRerankerConfigResponse)
};

} // namespace tolvane::test
