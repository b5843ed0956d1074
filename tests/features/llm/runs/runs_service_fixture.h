#pragma once

// The run and lifecycle-hook services against a fake node agent with scripted replies.

#include "features/llm/data/hooks/lifecycle_hook_grpc_service.h"
#include "features/llm/data/runs/run_grpc_service.h"

#include "tests/features/llm/fake_agent_channel.h"

#include "testing/fake_llm/fake_lifecycle_hook_service.h"
#include "testing/fake_llm/fake_run_service.h"
#include "testing/fake_node_agent/fake_node_agent_server.h"

#include <gtest/gtest.h>

namespace tolvane {

using test::UnaryReply;

class RunsServiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        server.addService(&runs);
        server.addService(&hooks);
        server.start();
        channels.connectTo(server);
    }

    // A reply envelope with `success` set and an error record of `code` when not 0.
    template <class Response>
    static Response refused(brivanta::client::common::ErrorCode code)
    {
        Response response;
        response.set_success(false);
        response.mutable_error()->set_code(code);
        return response;
    }

    static grpc::Status unavailable() { return grpc::Status(grpc::StatusCode::UNAVAILABLE, "raw text"); }

    test::FakeRunService runs;
    test::FakeLifecycleHookService hooks;
    test::FakeNodeAgentServer server;
    FakeAgentChannel channels;
    RunGrpcService service{channels};
    LifecycleHookGrpcService hookService{channels};
};

} // namespace tolvane
