#pragma once

// The node agent's tool service, scripted per test: replies in order, requests kept.
//
//   FakeToolService tools;
//   server.addService(&tools);
//   tools.ListAvailableToolsReplies.push(UnaryReply<llm::ListAvailableToolsResponse>::success(reply));
//   ... tools.ListAvailableToolsRequests.last()

#include "testing/fake_node_agent/scripted_replies.h"
#include "testing/fake_services/request_log.h"

#include "brivanta/facade/llm/tools.grpc.pb.h"

namespace tolvane::test {

class FakeToolService final : public brivanta::facade::llm::ToolService::Service {
    TOLVANE_FAKE_UNARY(ListAvailableTools, brivanta::facade::llm::ListAvailableToolsRequest,
        brivanta::facade::llm::ListAvailableToolsResponse)
};

} // namespace tolvane::test
