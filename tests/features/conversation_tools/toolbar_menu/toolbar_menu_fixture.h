/*
 * SetUp starts the fake server with both services on it, connects the channels, then builds the
 * controller and the menu from one provider container whose overrides lead back to the fixture's
 * own members. A test scripts replies with the push helpers, sets the scope, run id or openers,
 * drives the menu, and then looks widgets up by object name or reads the feedback events collected
 * on the way. Members are destroyed in reverse, so their order of declaration decides what is
 * still alive while the window goes.
 */
#pragma once

// The thread menu in a themed window over the fake node agent's thread and permission profile
// services, with a current project, a routing scope and a run id the test sets.

#include "features/conversation_tools/toolbar_menu/llm_toolbar_menu.h"
#include "features/conversation_tools/toolbar_menu/menu_choice_dialog.h"
#include "features/conversation_tools/toolbar_menu/toolbar_menu_openers.h"

#include "features/chat/controller/llm_chat_controller_factory.h"
#include "features/chat/engine/llm_gateway_providers.h"
#include "features/chat/operations/llm_permission_profile_operations.h"
#include "features/chat/operations/llm_thread_operations.h"
#include "features/chat/projects/current_project_notifier.h"
#include "features/chat/projects/project_providers.h"
#include "features/run_workspace/state/run_workspace_providers.h"

#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/i18n_service.h"
#include "core/i18n/tr.h"
#include "core/state/provider_container.h"
#include "core/theme/app_theme.h"
#include "core/workspace/capability_routing_scope_provider.h"

#include "tests/features/llm/fake_agent_channel.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_llm/fake_permission_profile_service.h"
#include "testing/fake_llm/fake_thread_service.h"
#include "testing/fake_node_agent/fake_node_agent_server.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/themed_placement/themed_placement.h"

#include <QDir>
#include <QHBoxLayout>

#include <gtest/gtest.h>

namespace tolvane::test {

namespace llm = brivanta::facade::llm;

// The project id is that of the project SetUp makes current, so userThread("t1") gives that
// project's own thread and another id gives a further thread beside it.
inline llm::Thread userThread(const std::string& id, std::int64_t version = 5)
{
    llm::Thread thread;
    thread.set_thread_id(id);
    thread.set_project_id("p1");
    thread.set_kind(llm::THREAD_KIND_USER);
    thread.set_lifecycle_state(llm::THREAD_LIFECYCLE_STATE_ACTIVE);
    thread.set_version(version);
    return thread;
}

class ToolbarMenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both services are registered before the server starts, and the channels connect once it
        // has started.
        server.addService(&threads);
        server.addService(&profiles);
        server.start();
        channels.connectTo(server);
        // The table is global state. It is set before the menu is built, so texts made during
        // construction already use it, and TearDown removes it so that the next test does not
        // inherit it.
        setEffectiveTranslationTable(testing::waitForTask(I18nService::load(brivanta::common::LANGUAGE_ZH_CN)));
        ChatProject project;
        project.id = QStringLiteral("p1");
        project.threadId = QStringLiteral("t1");
        project.title = QStringLiteral("周报");
        container.read(currentProjectProvider).setProject(project);
        // Keeps a history of events. An empty state is skipped, so a message that has since been
        // cleared can still be read through lastFeedback().
        feedbackWatch = container.listen(appFeedbackProvider, nullptr, [this] {
            if (const auto& event = container.read(appFeedbackProvider).state())
                feedback.append(*event);
        });
        controller = makeLLMChatController(container, {});
        auto* row = new QHBoxLayout(placed.view());
        menu = new LLMToolbarMenu(container, *controller);
        // Adding the menu to the view's layout makes it a child of the view, so the fixture holds
        // only a plain pointer to it.
        row->addWidget(menu);
        row->addStretch();
        placed.view()->resize(480, 360);
        QCoreApplication::processEvents();
    }

    void TearDown() override { setEffectiveTranslationTable(nullptr); }

    // An empty vector still pushes a successful reply, one with no threads in it, which is not the
    // same as a failed call.
    void pushThreads(std::vector<llm::Thread> listed)
    {
        llm::ListThreadsResponse reply;
        reply.set_success(true);
        for (const auto& thread : listed)
            *reply.add_threads() = thread;
        threads.listThreads.pushSuccess(reply);
    }

    void pushUpdated(const llm::Thread& thread)
    {
        llm::ThreadResponse reply;
        reply.set_success(true);
        *reply.mutable_thread() = thread;
        threads.updateThread.pushSuccess(reply);
    }

    // Searches from the window down rather than from the view, so a dialog that stands beside the
    // view in the same window is found too. The result is null when no child of type T has that
    // object name.
    template <class T = QWidget>
    T* find(const QString& key) const
    {
        return placed.view()->window()->findChild<T*>(key);
    }

    MenuChoiceDialog* choiceDialog(const QString& key) const { return find<MenuChoiceDialog>(key); }

    std::optional<AppFeedbackEvent> lastFeedback() const
    {
        return feedback.isEmpty() ? std::nullopt : std::optional(feedback.last());
    }

    void shoot(const QString& name)
    {
        // Pending layout work is handled before the frame is taken.
        QCoreApplication::processEvents();
        const QImage frame = placed.frame();
        EXPECT_FALSE(frame.isNull());
        EXPECT_TRUE(saveTestScreenshot(frame, QStringLiteral("toolbar_menu_%1.png").arg(name)));
    }

    FakeThreadService threads;
    FakePermissionProfileService profiles;
    FakeNodeAgentServer server;
    tolvane::FakeAgentChannel channels;
    LlmThreadOperations threadOperations{channels};
    LlmPermissionProfileOperations profileOperations{channels};
    // Names the same project as the current one, p1. A test may change or empty it, as the
    // override reads this member when it runs.
    std::optional<CapabilityRoutingScope> scopeNow = CapabilityRoutingScope{QStringLiteral("p1"), 1, QStringLiteral("space"), 1};
    std::optional<QString> runId;
    ToolbarMenuOpeners openers;
    // The gateways are handed over as plain pointers and the lambdas capture this, so the
    // operations, scope, run id and openers are declared above the container and outlive it.
    ProviderContainer container{{threadGatewayProvider.overrideWithValue(&threadOperations),
        permissionProfileGatewayProvider.overrideWithValue(&profileOperations),
        capabilityRoutingScopeProvider.overrideWith([this](Ref&) { return scopeNow; }),
        currentRunIdProvider.overrideWith([this](Ref&) { return runId; }),
        toolbarMenuOpenersProvider.overrideWith([this](Ref&) { return openers; })}};
    Subscription feedbackWatch;
    QList<AppFeedbackEvent> feedback;
    std::unique_ptr<LLMChatController> controller;
    // Declared after the container and the controller, so it is destroyed before the two objects
    // the menu was built with.
    ThemedPlacement placed{new QWidget, AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor)};
    LLMToolbarMenu* menu = nullptr;
};

} // namespace tolvane::test
