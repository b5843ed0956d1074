/*
 * Real operations talk to fake services over one fake channel, and the provider container is
 * filled with overrides that point back at the fixture's own members. SetUp starts the server and
 * connects the channel, so calls belong in the test body, not in a suite's constructor. A test
 * steers the dialogs through members the overrides read late, such as the scope and the picked
 * path, and checks the recorded selections and feedback. Feedback is recorded only once
 * watchFeedback has been called.
 */
#pragma once

// The fake node agent's thread, inbox and project services behind the real operations, a
// provider scope that reaches them, a routing scope the test can switch, and a themed window to
// open the dialogs in.

#include "features/thread_tools/common/thread_selection.h"
#include "features/thread_tools/memory/project_memory_import_source.h"
#include "features/thread_tools/state/memory/project_memory_history_providers.h"

#include "features/chat/engine/llm_gateway_providers.h"
#include "features/chat/operations/llm_project_inbox_operations.h"
#include "features/chat/operations/llm_thread_collaboration_gateway.h"
#include "features/chat/operations/llm_thread_operations.h"
#include "features/chat/operations/project_memory_service.h"

#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/i18n_service.h"
#include "core/i18n/tr.h"
#include "core/state/provider_container.h"
#include "core/theme/app_theme.h"
#include "core/workspace/capability_routing_scope_provider.h"

#include "tests/features/llm/fake_agent_channel.h"
#include "testing/fake_llm/fake_project_inbox_service.h"
#include "testing/fake_llm/fake_project_service.h"
#include "testing/fake_llm/fake_thread_service.h"
#include "testing/fake_node_agent/fake_node_agent_server.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/themed_placement/themed_placement.h"

#include <QDir>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace tolvane::test {

namespace llm = brivanta::facade::llm;

// Scopes built here differ by profile alone, so switching from "p1" to "p2" keeps the space and
// both numbers the same.
inline CapabilityRoutingScope routingScope(const QString& profile)
{
    return CapabilityRoutingScope{profile, 1, QStringLiteral("space"), 1};
}

// The version can be passed so that a test can list the same thread again at another version.
inline llm::Thread userThread(const std::string& id, const std::string& projectId, std::int64_t version = 3)
{
    llm::Thread thread;
    thread.set_thread_id(id);
    thread.set_project_id(projectId);
    thread.set_kind(llm::THREAD_KIND_USER);
    thread.set_lifecycle_state(llm::THREAD_LIFECYCLE_STATE_ACTIVE);
    thread.set_version(version);
    return thread;
}

class ThreadToolsTest : public ::testing::Test {
protected:
    ThreadToolsTest() : ThreadToolsTest(std::vector<Override>{}) {}
    // `more` over the fixture's own overrides, for a suite joining other areas to the dialogs.
    explicit ThreadToolsTest(std::vector<Override> more) : container(overrides(std::move(more))) {}

    void SetUp() override
    {
        // Services are registered before the server starts, and the channel is connected to a
        // server that is already running. The operations were built over the channel earlier, in
        // the member initializers.
        server.addService(&threads);
        server.addService(&inbox);
        server.addService(&projects);
        server.start();
        channels.connectTo(server);
        // The Chinese table, as users see it: screenshots show texts, not keys.
        setEffectiveTranslationTable(testing::waitForTask(I18nService::load(brivanta::common::LANGUAGE_ZH_CN)));
    }

    // The table is set through a free function rather than the container, so it would outlast this
    // fixture if it were not cleared here.
    void TearDown() override { setEffectiveTranslationTable(nullptr); }

    // The scope in force changes, as a switch of profile or space would make it.
    void switchScope(std::optional<CapabilityRoutingScope> next)
    {
        // The override reads scopeNow only when the provider is computed, so the assignment comes
        // first and the invalidation then makes the new value count. Passing nullopt leaves no
        // scope in force.
        scopeNow = std::move(next);
        container.invalidate(capabilityRoutingScopeProvider);
    }

    // Each call pushes one successful reply; an empty vector gives a successful reply with no
    // threads.
    void pushThreads(std::vector<llm::Thread> listed)
    {
        llm::ListThreadsResponse reply;
        reply.set_success(true);
        for (const auto& thread : listed)
            *reply.add_threads() = thread;
        threads.listThreads.pushSuccess(reply);
    }

    // The feedback texts published so far, in order.
    QStringList errors() const { return errors_; }
    QStringList successes() const { return successes_; }

    void watchFeedback()
    {
        // Only the error severity goes to errors_; every other severity lands in successes_. A
        // state without an event is skipped, as there is no text to record.
        feedbackWatch = container.listen(appFeedbackProvider, nullptr, [this] {
            const auto& event = container.read(appFeedbackProvider).state();
            if (!event)
                return;
            (event->severity == AppFeedbackSeverity::error ? errors_ : successes_).append(event->message);
        });
    }

    template <class Button = QPushButton>
    Button* button(const QString& key) const
    {
        // The search starts at the top-level window and goes through all its descendants by object
        // name, so it also reaches what lies outside the placed view. It gives null when no button
        // of that type has the name; pass QToolButton for a tool button.
        return placed.view()->window()->findChild<Button*>(key);
    }

    // Saves the window beside the test binaries when their folder is known.
    void shoot(const QString& name)
    {
        // Pending events are handled first so that the frame shows their effect. The frame is
        // checked even when no folder is set; with one, the name "picker" is saved as
        // thread_tools_picker.png one level above it.
        QCoreApplication::processEvents();
        const QImage frame = placed.frame();
        EXPECT_FALSE(frame.isNull());
        const QString dir = qEnvironmentVariable("TOLVANE_TEST_BIN_DIR");
        if (!dir.isEmpty()) {
            EXPECT_TRUE(frame.save(QDir(dir).absoluteFilePath(QStringLiteral("../thread_tools_%1.png").arg(name))));
        }
    }

    FakeThreadService threads;
    FakeProjectInboxService inbox;
    FakeProjectService projects;
    FakeNodeAgentServer server;
    // Declared ahead of the operations, which take it in their initializers.
    tolvane::FakeAgentChannel channels;
    LlmThreadOperations threadOperations{channels};
    LlmProjectInboxOperations inboxOperations{channels};
    LlmThreadCollaborationGateway collaboration{channels};
    ProjectMemoryService memoryService{channels};
    // The path the import's open panel answers; none is a cancel.
    std::optional<QString> pickedPath;
    std::optional<CapabilityRoutingScope> scopeNow = routingScope(QStringLiteral("p1"));
    std::vector<std::pair<QString, std::string>> selected;
    // Must stay below the operations: its initializer takes their addresses, and members are
    // destroyed in reverse order, so the container goes before the objects it points to.
    ProviderContainer container;
    Subscription feedbackWatch;
    ThemedPlacement placed{new QWidget, AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor)};

private:
    std::vector<Override> overrides(std::vector<Override> more)
    {
        // The scope, the picked path and the selection use lambdas over this, so a test can change
        // those members after construction and still be heard. The plain pointers are fixed for
        // the life of the container.
        std::vector<Override> all{threadGatewayProvider.overrideWithValue(&threadOperations),
            projectInboxGatewayProvider.overrideWithValue(&inboxOperations),
            threadCollaborationGatewayProvider.overrideWithValue(&collaboration),
            capabilityRoutingScopeProvider.overrideWith([this](Ref&) { return scopeNow; }),
            projectMemoryServiceProvider.overrideWithValue(&memoryService),
            projectMemoryImportSourceProvider.overrideWithValue(std::make_shared<FilePickerProjectMemoryImportSource>(
                [this](QWidget*) -> QCoro::Task<std::optional<QString>> { co_return pickedPath; })),
            threadSelectionProvider.overrideWithValue(
                [this](QString projectId, llm::Thread thread) -> QCoro::Task<void> {
                    selected.emplace_back(projectId, thread.thread_id());
                    co_return;
                })};
        for (Override& extra : more)
            all.push_back(std::move(extra));
        return all;
    }

    QStringList errors_;
    QStringList successes_;
};

} // namespace tolvane::test
