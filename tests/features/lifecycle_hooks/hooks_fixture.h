/*
 * Runs hook tests through the whole client stack: a notifier read from the container calls the
 * gateway, which goes through the gRPC service and a channel to a fake server in the same process.
 * Tests script the fake's replies, drive the widgets in the placed window, and then check the
 * recorded requests and the feedback messages collected in two lists. The translation table is
 * global state, set before each test and cleared after it. Replies have to be in place before the
 * action that asks for them.
 */
#pragma once

// The fake node agent's hook service behind the real wire service and gateway, a provider scope
// that reaches them, the Chinese table and a themed window to open the settings in.

#include "features/lifecycle_hooks/state/lifecycle_hook_providers.h"
#include "features/lifecycle_hooks/data/lifecycle_hook_service_gateway.h"

#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/i18n_service.h"
#include "core/i18n/tr.h"
#include "core/state/provider_container.h"
#include "core/theme/app_theme.h"

#include "tests/features/llm/fake_agent_channel.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_llm/fake_lifecycle_hook_service.h"
#include "testing/fake_node_agent/fake_node_agent_server.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/themed_placement/themed_placement.h"

#include <QDir>

#include <gtest/gtest.h>

namespace tolvane::test {

namespace llm = brivanta::facade::llm;

// The event kinds the suites pick hooks by.
inline constexpr auto kRunStarted = llm::LIFECYCLE_HOOK_EVENT_KIND_RUN_STARTED;
inline constexpr auto kToolBefore = llm::LIFECYCLE_HOOK_EVENT_KIND_TOOL_BEFORE_EXECUTE;
inline constexpr auto kToolCompleted = llm::LIFECYCLE_HOOK_EVENT_KIND_TOOL_COMPLETED;
inline constexpr auto kToolFailed = llm::LIFECYCLE_HOOK_EVENT_KIND_TOOL_FAILED;

inline llm::LifecycleHookHandlerDescriptor handler(const std::string& id, std::vector<llm::LifecycleHookEventKind> kinds)
{
    llm::LifecycleHookHandlerDescriptor made;
    made.set_handler_id(id);
    for (auto kind : kinds)
        made.add_supported_event_kinds(kind);
    return made;
}

// Handler, timeout, revision and digest are the same for every configuration, so two built from
// equal arguments are equal messages and can be compared as a whole.
inline llm::LifecycleHookConfig config(const std::string& id, bool enabled, std::vector<llm::LifecycleHookEventKind> kinds)
{
    llm::LifecycleHookConfig made;
    made.set_hook_id(id);
    made.set_handler_id("host.audit");
    made.set_enabled(enabled);
    for (auto kind : kinds)
        made.add_event_kinds(kind);
    made.set_timeout_ms(1000);
    made.set_revision(3);
    // A raw SHA-256 digest is 32 bytes long, and the repeated byte keeps that length.
    made.set_definition_sha256(std::string(32, '\x5a'));
    return made;
}

// Only the invocation id and the status vary. The hook id is fixed, so records made here belong to
// one hook and are told apart by their invocation.
inline llm::LifecycleHookAuditRecord audit(const std::string& invocation, llm::LifecycleHookExecutionStatus status)
{
    llm::LifecycleHookAuditRecord made;
    made.mutable_config()->set_hook_id("audit-tools");
    made.mutable_result()->set_invocation_id(invocation);
    made.mutable_result()->set_status(status);
    made.mutable_result()->set_event_kind(llm::LIFECYCLE_HOOK_EVENT_KIND_TOOL_COMPLETED);
    made.mutable_result()->set_duration_ms(42);
    return made;
}

class HooksTest : public ::testing::Test {
protected:
    // The hook service is added before the server starts, and the channel is connected once the
    // server runs. A fixture that overrides this has to call it first.
    void SetUp() override
    {
        server.addService(&hooks);
        server.start();
        channels.connectTo(server);
        setEffectiveTranslationTable(testing::waitForTask(I18nService::load(brivanta::common::LANGUAGE_ZH_CN)));
        // Feedback is shared state that the next message may replace, so the listener copies each
        // message as it comes and sorts it by severity. An emptied state is skipped.
        feedbackWatch = container.listen(appFeedbackProvider, nullptr, [this] {
            const auto& event = container.read(appFeedbackProvider).state();
            if (event)
                (event->severity == AppFeedbackSeverity::error ? errors : successes).append(event->message);
        });
    }

    // Without this the Chinese table would stay in force for later tests in the same process,
    // including those that expect English labels.
    void TearDown() override { setEffectiveTranslationTable(nullptr); }

    // Each reply starts with its success flag set, since a default message would carry false
    // there.
    template <class Response>
    static Response ok(Response response = {})
    {
        response.set_success(true);
        return response;
    }

    // Every listing answers with these until a test queues something else.
    void serveLists(std::vector<llm::LifecycleHookHandlerDescriptor> handlers, std::vector<llm::LifecycleHookConfig> configs,
        std::vector<llm::LifecycleHookAuditRecord> audits, bool hasMore = false)
    {
        // These are fallbacks, which answer any number of calls; a reply pushed by a test is
        // served ahead of them. Calling this again replaces all three, which is how a test changes
        // what the next refresh reads. hasMore is passed on independently of how many audits there
        // are.
        auto listed = ok<llm::ListLifecycleHookHandlersResponse>();
        for (auto& entry : handlers)
            *listed.add_handlers() = entry;
        hooks.handlers.setFallback(UnaryReply<llm::ListLifecycleHookHandlersResponse>::success(listed));
        auto stored = ok<llm::ListLifecycleHookConfigsResponse>();
        for (auto& entry : configs)
            *stored.add_configs() = entry;
        hooks.configs.setFallback(UnaryReply<llm::ListLifecycleHookConfigsResponse>::success(stored));
        auto audited = ok<llm::ListLifecycleHookAuditsResponse>();
        for (auto& entry : audits)
            *audited.add_records() = entry;
        audited.set_has_more(hasMore);
        hooks.audits.setFallback(UnaryReply<llm::ListLifecycleHookAuditsResponse>::success(audited));
    }

    LifecycleHookNotifier& notifier() { return container.read(lifecycleHookProvider); }

    void shoot(const QString& name)
    {
        // Pending layout and paint work has to run first, or the frame could show the state before
        // the last change.
        QCoreApplication::processEvents();
        const QImage frame = placed.frame();
        EXPECT_FALSE(frame.isNull());
        EXPECT_TRUE(saveTestScreenshot(frame, QStringLiteral("model_config_%1.png").arg(name)));
    }

    // The search starts at the window and not at the view, so dialogs laid over the view are found
    // too. It gives null when nothing of that type has the name, which tests use to see that a
    // dialog is not open.
    template <class T>
    T* find(const QString& key) const
    {
        return placed.view()->window()->findChild<T*>(key);
    }

    // The order of these members matters: each is built on ones above it, and destruction runs in
    // reverse. The container holds a bare pointer to the gateway, the gateway refers to the
    // service and the service to the channels, so each must outlive its user.
    FakeLifecycleHookService hooks;
    FakeNodeAgentServer server;
    tolvane::FakeAgentChannel channels;
    tolvane::FakeAgentChannel unconnected;
    LifecycleHookGrpcService service{channels};
    LifecycleHookServiceGateway gateway{service};
    ProviderContainer container{{lifecycleHookGatewayProvider.overrideWithValue(&gateway)}};
    Subscription feedbackWatch;
    QStringList errors;
    QStringList successes;
    ThemedPlacement placed{new QWidget, AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor)};
};

} // namespace tolvane::test
