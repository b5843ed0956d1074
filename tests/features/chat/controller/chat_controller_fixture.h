#pragma once

// The project list and thread operations over the fake node agent, the message list over a
// scripted backend, and the wiring between them.

#include "features/chat/controller/conversation_wiring.h"
#include "features/chat/controller/export_error_notifier.h"
#include "features/projects/project_providers.h"

#include "tests/features/chat/state/fake_message_list_backend.h"
#include "tests/features/projects/project_list_fixture.h"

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
    ConversationWiring& wiring() { return *scope.read(conversationWiringProvider); }

    ScopedFakeClock fakeClock;
    std::shared_ptr<FakeMessageListBackend> backend = std::make_shared<FakeMessageListBackend>();
    ProviderContainer scope{container, {messageListBackendProvider.overrideWithValue(std::shared_ptr<MessageListBackend>(backend))}};
};

} // namespace tolvane
