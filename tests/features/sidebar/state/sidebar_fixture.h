/*
 * Starts a fake server for each test, connects a channel to it and builds a provider container
 * whose project and thread gateways are the real operations on that channel. A test first fills
 * the store and queues replies, then loads the projects and reads state through the container.
 * Requests thus pass through the real operations before a fake service answers them.
 */
#pragma once

// The sidebar state over the real project and thread operations, against the fake node agent
// whose threads live in a FakeThreadStore.

#include "features/sidebar/state/thread_branch_providers.h"
#include "features/sidebar/state/thread_query_providers.h"
#include "features/sidebar/state/thread_sidebar_projection_provider.h"

#include "features/chat/projects/project_providers.h"

#include "features/chat/operations/llm_project_operations.h"
#include "features/chat/operations/llm_thread_operations.h"

#include "core/state/provider_container.h"

#include "tests/features/llm/fake_agent_channel.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_llm/fake_project_service.h"
#include "testing/fake_llm/fake_thread_service.h"
#include "testing/fake_llm/fake_thread_store.h"
#include "testing/fake_node_agent/fake_node_agent_server.h"

#include <QTest>

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace tolvane {

namespace llm = brivanta::facade::llm;

inline llm::Project listedProject(const std::string& id, const std::string& title = "项目")
{
    llm::Project message;
    message.set_project_id(id);
    message.set_title(title);
    return message;
}

inline const grpc::Status kUnavailable{grpc::StatusCode::UNAVAILABLE, ""};

class SidebarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Services are registered before the server starts, and the channel is connected once it
        // is running.
        server.addService(&projectService);
        server.addService(&threadService);
        server.start();
        channels.connectTo(server);
    }

    // Loads the list once; the first project becomes current on its first listed thread.
    ProjectListNotifier& loadProjects(std::initializer_list<llm::Project> listed)
    {
        llm::ListProjectsResponse reply;
        reply.set_success(true);
        for (const auto& entry : listed)
            *reply.add_projects() = entry;
        // Queued before the provider is read, because reading it is what sets off the load.
        projectService.listProjects.pushSuccess(reply);
        ProjectListNotifier& list = container.read(projectListProvider);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !list.state().isLoading(); }));
        return list;
    }

    ThreadBranchController& controller() { return container.read(threadBranchControllerProvider); }
    CurrentProjectNotifier& current() { return container.read(currentProjectProvider); }
    // Needs a current project, as the optional-like result is dereferenced; currentThreadId()
    // below gives an empty string without one.
    const ChatProject& currentProject() { return *current().project(); }
    QString currentThreadId() { return current().project() ? current().project()->threadId : QString(); }

    // The listed entry of the project.
    ChatProject projectEntry(const QString& id)
    {
        for (const ChatProject& entry : container.read(projectListProvider).state().value())
            if (entry.id == id)
                return entry;
        // Records the failure and returns an empty project, so the calling test continues.
        ADD_FAILURE() << "not listed: " << id.toStdString();
        return {};
    }

    // The projection once it has settled.
    AsyncValue<ThreadSidebarProjection> settledProjection()
    {
        // Settled means no longer loading, which covers an error as well as data.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !container.read(threadSidebarProjectionProvider).isLoading(); }));
        return container.read(threadSidebarProjectionProvider);
    }

    // The order matters: the container comes last and is destroyed first, while the operations its
    // overrides point to, and the channel below them, still exist.
    test::FakeProjectService projectService;
    test::FakeThreadService threadService;
    test::FakeThreadStore store{threadService};
    test::FakeNodeAgentServer server;
    FakeAgentChannel channels;
    LlmProjectOperations projectOperations{channels};
    LlmThreadOperations threadOperations{channels};
    ProviderContainer container{{projectGatewayProvider.overrideWithValue(&projectOperations),
        threadGatewayProvider.overrideWithValue(&threadOperations)}};
};

} // namespace tolvane
