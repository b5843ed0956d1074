/*
 * Runs the real project list and its operations against fake services on a fake node agent, so a
 * test scripts replies and checks both the published list and the requests sent. Replies have to
 * be pushed before the call that uses them: a load takes the project pages first and then one
 * thread listing per project.
 */
#pragma once

// The project list over the real project and thread operations, talking to the fake node
// agent's project and thread services.

#include "features/chat/projects/project_providers.h"

#include "features/chat/operations/llm_project_operations.h"
#include "features/chat/operations/llm_thread_operations.h"

#include "core/state/provider_container.h"

#include "tests/features/llm/fake_agent_channel.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_llm/fake_project_service.h"
#include "testing/fake_llm/fake_thread_service.h"
#include "testing/fake_node_agent/fake_node_agent_server.h"

#include <QTest>

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

namespace tolvane {

namespace llm = brivanta::facade::llm;

// Tokens are derived as ten per message, so 7 messages give 70, which keeps the two counts
// distinguishable.
inline llm::Project project(const std::string& id, const std::string& title = "项目", int messageCount = 0)
{
    llm::Project message;
    message.set_project_id(id);
    message.set_title(title);
    message.set_message_count(messageCount);
    message.set_total_tokens(messageCount * 10);
    return message;
}

// An active user thread by default; its counts are set apart from the project's, so a test can
// tell which of them the list shows.
inline llm::Thread thread(const std::string& id, const std::string& projectId, int messageCount = 0,
    std::int64_t tokens = 0)
{
    llm::Thread message;
    message.set_thread_id(id);
    message.set_project_id(projectId);
    message.set_kind(llm::THREAD_KIND_USER);
    message.set_lifecycle_state(llm::THREAD_LIFECYCLE_STATE_ACTIVE);
    message.set_version(1);
    message.set_message_count(messageCount);
    message.set_total_tokens(tokens);
    return message;
}

class ProjectListTest : public ::testing::Test {
protected:
    // The services are registered before the server starts, and the channels connect once it is
    // running.
    void SetUp() override
    {
        server.addService(&projects);
        server.addService(&threads);
        server.start();
        channels.connectTo(server);
    }

    // Calls a test leaves in flight (a title the wiring saves after a run) end before the
    // services they report to go.
    void TearDown() override { test::drainCalls(server, channels.currentChannel()); }

    // Scripts one page. An empty token makes it the last; a gate holds the reply back until the
    // test opens it.
    void pushPage(std::initializer_list<llm::Project> page, const std::string& nextToken = {},
        std::shared_ptr<test::ReplyGate> gate = {})
    {
        llm::ListProjectsResponse reply;
        reply.set_success(true);
        for (const auto& entry : page)
            *reply.add_projects() = entry;
        reply.set_next_page_token(nextToken);
        projects.listProjects.push(test::UnaryReply<llm::ListProjectsResponse>::success(reply, std::move(gate)));
    }

    // Answers one listThreads call; an empty list stands for a project without threads.
    void pushThreads(std::initializer_list<llm::Thread> listed)
    {
        llm::ListThreadsResponse reply;
        reply.set_success(true);
        for (const auto& entry : listed)
            *reply.add_threads() = entry;
        threads.listThreads.pushSuccess(reply);
    }

    // The first read starts the first load; this waits for it to settle.
    ProjectListNotifier& loadedList()
    {
        ProjectListNotifier& list = container.read(projectListProvider);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !list.state().isLoading(); }));
        return list;
    }

    CurrentProjectNotifier& current() { return container.read(currentProjectProvider); }

    // Needs a published list, so a test calls loadedList() first or waits for the load itself.
    const ProjectList& listed() { return container.read(projectListProvider).state().value(); }

    test::FakeProjectService projects;
    test::FakeThreadService threads;
    test::FakeNodeAgentServer server;
    FakeAgentChannel channels;
    // Both operations refer to the channels and the container points to both operations, so this
    // order of declaration lets each go before what it uses.
    LlmProjectOperations projectOperations{channels};
    LlmThreadOperations threadOperations{channels};
    ProviderContainer container{{projectGatewayProvider.overrideWithValue(&projectOperations),
        threadGatewayProvider.overrideWithValue(&threadOperations)}};
};

} // namespace tolvane
