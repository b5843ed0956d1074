#pragma once

// The project list and thread operations over the fake node agent, the message list over a
// scripted backend, and the wiring between them.

#include "features/chat/controller/conversation_wiring.h"
#include "features/chat/controller/export_error_notifier.h"
#include "features/chat/projects/project_providers.h"

#include "tests/features/chat/state/fake_message_list_backend.h"
#include "tests/features/chat/projects/project_list_fixture.h"

#include "core/feedback/app_feedback_provider.h"
#include "fake_clock/fake_clock.h"

namespace tolvane {

inline ChatProject chatProject(const QString& id, const QString& threadId, const QString& title = QStringLiteral("项目"))
{
    ChatProject project;
    project.id = id;
    project.threadId = threadId;
    project.title = title;
    return project;
}

inline StreamEvent streamEvent(StreamPhase phase, const QString& content = {})
{
    StreamEvent event;
    event.phase = phase;
    event.content = content;
    return event;
}

class ChatControllerTest : public ProjectListTest {
protected:
    void SetUp() override
    {
        ProjectListTest::SetUp();
        pushPage({});
        loadedList();
    }

    MessageListNotifier& list() { return scope.read(messageListProvider); }

    // Opens p1's thread t1 as the current project, waits for its list and sends one turn that the
    // backend answers with `answer`; returns how the send ended.
    MessageSendOutcome openAndAnswerOneTurn(const QString& answer)
    {
        container.read(projectListProvider).upsertProject(chatProject(QStringLiteral("p1"), QStringLiteral("t1")));
        current().setProject(chatProject(QStringLiteral("p1"), QStringLiteral("t1")));
        if (!QTest::qWaitFor([&] { return list().state().hasValue(); }))
            return MessageSendOutcome::notStarted;
        std::vector<RunSkillSecretInput> secrets;
        auto sending = list().sendMessage(QStringLiteral("问"), {}, secrets);
        backend->events->add(StreamEvent::startMarker());
        backend->events->add(streamEvent(StreamPhase::llmDelta, answer));
        backend->events->add(streamEvent(StreamPhase::completed));
        return testing::waitForTask(std::move(sending));
    }
    ConversationWiring& wiring() { return *scope.read(conversationWiringProvider); }

    ScopedFakeClock fakeClock;
    std::shared_ptr<FakeMessageListBackend> backend = std::make_shared<FakeMessageListBackend>();
    ProviderContainer scope{container, {messageListBackendProvider.overrideWithValue(std::shared_ptr<MessageListBackend>(backend))}};
};

} // namespace tolvane
