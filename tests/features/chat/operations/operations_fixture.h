#pragma once

// The fake node agent with the fakes the operation families talk to, and a channel to it.

#include "tests/features/llm/fake_agent_channel.h"

#include "testing/coro/wait_for_task.h"
#include "testing/fake_llm/fake_connector_browser_service.h"
#include "testing/fake_llm/fake_goal_service.h"
#include "testing/fake_llm/fake_permission_profile_service.h"
#include "testing/fake_llm/fake_project_inbox_service.h"
#include "testing/fake_llm/fake_project_service.h"
#include "testing/fake_llm/fake_remote_control_service.h"
#include "testing/fake_llm/fake_run_service.h"
#include "testing/fake_llm/fake_thread_service.h"
#include "testing/fake_node_agent/fake_node_agent_server.h"

#include <gtest/gtest.h>

#include <chrono>
#include <exception>
#include <functional>
#include <string>

namespace tolvane {

namespace common = brivanta::client::common;

class OperationsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        server.addService(&threads);
        server.addService(&projects);
        server.addService(&inbox);
        server.addService(&profiles);
        server.addService(&goals);
        server.addService(&runs);
        server.addService(&connectors);
        server.addService(&remote);
        server.start();
        channels.connectTo(server);
    }

    // Whether the last call to `method` carried a deadline of `expected` from when it was sent
    // (the wire rounds a timeout up by up to a hundredth, and a few milliseconds pass before the
    // test looks).
    bool lastDeadlineIs(const std::string& method, std::chrono::seconds expected) const
    {
        const auto calls = server.callsTo(method);
        if (calls.empty() || !calls.back().deadline)
            return false;
        const auto left = *calls.back().deadline - std::chrono::system_clock::now();
        return left > expected - std::chrono::seconds(2) && left < expected + expected / 100 + std::chrono::seconds(2);
    }

    template <class Response>
    static Response succeeded(Response response = {})
    {
        response.set_success(true);
        return response;
    }
    template <class Response>
    static Response failedWith(common::ErrorCode code)
    {
        Response response;
        response.mutable_error()->set_code(code);
        return response;
    }

    test::FakeThreadService threads;
    test::FakeProjectService projects;
    test::FakeProjectInboxService inbox;
    test::FakePermissionProfileService profiles;
    test::FakeGoalService goals;
    test::FakeRunService runs;
    test::FakeConnectorBrowserService connectors;
    test::FakeRemoteControlService remote;
    test::FakeNodeAgentServer server;
    FakeAgentChannel channels;
    FakeAgentChannel unconnected;
};

// The text of what `task` threw, checked to be of type `Error`.
template <class Error, class T>
std::string failureOf(QCoro::Task<T> task)
{
    try {
        testing::waitForTask(std::move(task));
    } catch (const Error& error) {
        return error.what();
    } catch (const std::exception& other) {
        return std::string("other failure: ") + other.what();
    }
    return "no failure";
}

} // namespace tolvane
