#include "chat_controller_fixture.h"

#include "features/sidebar/presentation/sidebar_state_model.h"

#include "core/services/common_public_failure.h"
#include "testing/fake_llm/fake_thread_store.h"
#include "testing/fake_node_agent/pump_until.h"

#include <QSignalSpy>

namespace tolvane {
namespace {

TEST_F(ChatControllerTest, TheConversationFollowsTheCurrentProjectAndItsThread)
{
    wiring();
    current().setProject(chatProject(QStringLiteral("p1"), QStringLiteral("t1")));
    EXPECT_EQ(list().boundScope(), (MessageListScope{QStringLiteral("p1"), QStringLiteral("t1")}));

    current().setProject(chatProject(QStringLiteral("p2"), QStringLiteral("t2")));
    EXPECT_EQ(list().boundScope(), (MessageListScope{QStringLiteral("p2"), QStringLiteral("t2")}));

    // A project without an open thread has no conversation to show.
    current().setProject(chatProject(QStringLiteral("p3"), QString()));
    EXPECT_EQ(list().boundScope(), std::nullopt);
    current().clear();
    EXPECT_EQ(list().boundScope(), std::nullopt);
}

TEST_F(ChatControllerTest, ACompletedRunNamesItsPlaceholderThreadOnce)
{
    QSignalSpy renamed(&wiring(), &ConversationWiring::threadRenamed);
    current().setProject(chatProject(QStringLiteral("p1"), QStringLiteral("t1")));
    llm::Thread placeholder = thread("t1", "p1");
    placeholder.set_title("新任务");
    pushThreads({placeholder});
    llm::Thread named = placeholder;
    named.set_title("整理本周销售报告");
    named.set_version(2);
    llm::ThreadResponse renameReply;
    renameReply.set_success(true);
    *renameReply.mutable_thread() = named;
    threads.updateThread.pushSuccess(renameReply);
    pushThreads({named});

    ASSERT_TRUE(QTest::qWaitFor([&] { return list().state().hasValue(); }));
    std::vector<RunSkillSecretInput> secrets;
    std::vector<QCoro::Task<MessageSendOutcome>> sends;
    auto sendAndComplete = [&](const QString& text) {
        sends.push_back(list().sendMessage(text, {}, secrets));
        backend->events->add(StreamEvent::startMarker());
        backend->events->add(streamEvent(StreamPhase::llmDelta, QStringLiteral("好的")));
        backend->events->add(streamEvent(StreamPhase::completed));
        EXPECT_EQ(testing::waitForTask(std::move(sends.back())), MessageSendOutcome::completed);
    };

    sendAndComplete(QStringLiteral("整理本周销售报告"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return renamed.size() == 1; }));
    ASSERT_EQ(threads.updateThread.requests().size(), 1u);
    EXPECT_EQ(renamed.at(0).at(0).toString(), QStringLiteral("p1"));

    sendAndComplete(QStringLiteral("再加上上周的对比"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return threads.listThreads.requests().size() == 2 && !wiring().titles().busy(); }));
    EXPECT_EQ(threads.updateThread.requests().size(), 1u);
    EXPECT_EQ(renamed.size(), 1);
}

// The thread's stored title as the sidebar lists it, once its task list has loaded.
QString listedTitle(const SidebarStateModel& sidebar, const QString& projectId, const std::string& threadId)
{
    const AsyncValue<Threads> tasks = sidebar.projectTasks(projectId);
    if (!tasks.hasValue() || tasks.isLoading())
        return {};
    for (const llm::Thread& listed : tasks.value()) {
        if (listed.thread_id() == threadId)
            return QString::fromStdString(listed.title());
    }
    return {};
}

// A conversation whose request was answered: the history a load names its thread from.
QList<ChatMessage> answeredHistory(const QString& threadId, const QString& request)
{
    ChatMessage answer = ChatMessage::assistantPlaceholder(threadId);
    answer.isStreaming = false;
    answer.status = MessageStatus::completed;
    answer.content = QStringLiteral("好的");
    return {ChatMessage::userTurn(threadId, request), answer};
}

TEST_F(ChatControllerTest, AThreadNamedAfterItsRunShowsItsTitleInTheSidebarWithoutAReload)
{
    test::FakeThreadStore store(threads);
    store.add(test::userThread("t1", "p1", "新任务"));
    wiring();
    SidebarStateModel sidebar(scope);
    container.read(projectListProvider).upsertProject(chatProject(QStringLiteral("p1"), QStringLiteral("t1")));
    ASSERT_TRUE(test::pumpUntil([&] { return listedTitle(sidebar, QStringLiteral("p1"), "t1") == QStringLiteral("新任务"); }));

    EXPECT_EQ(openAndAnswerOneTurn(QStringLiteral("答")), MessageSendOutcome::completed);
    ASSERT_TRUE(test::pumpUntil([&] { return store.thread("t1").title() == "问"; }));
    // Nothing else reloads the list here: the title shows because the naming said so.
    EXPECT_TRUE(test::pumpUntil([&] { return listedTitle(sidebar, QStringLiteral("p1"), "t1") == QStringLiteral("问"); }));
}

// A naming that could not run after the answer (a failed listing, the app closed) is tried again
// when the conversation is next loaded; a voice conversation's thread is never named from its
// first request.
TEST_F(ChatControllerTest, AThreadIsNamedWhenItsHistoryLoadsUnlessItIsAVoiceConversation)
{
    test::FakeThreadStore store(threads);
    store.add(test::userThread("t1", "p1", "新任务"));
    store.add(test::userThread("t2", "p2", "新任务"));
    backend->history.insert(QStringLiteral("t1"), answeredHistory(QStringLiteral("t1"), QStringLiteral("读一段新闻")));
    backend->history.insert(QStringLiteral("t2"), answeredHistory(QStringLiteral("t2"), QStringLiteral("整理本周销售报告")));
    wiring();

    ChatProject voice = chatProject(QStringLiteral("p1"), QStringLiteral("t1"));
    voice.kind = ProjectKind::voiceInteraction;
    current().setProject(voice);
    ASSERT_TRUE(test::pumpUntil([&] { return list().boundScope().has_value() && list().messages().size() == 2; }));
    // The voice conversation goes on and its run completes: still nothing to name.
    std::vector<RunSkillSecretInput> secrets;
    auto sending = list().sendMessage(QStringLiteral("再读一段"), {}, secrets);
    backend->events->add(StreamEvent::startMarker());
    backend->events->add(streamEvent(StreamPhase::llmDelta, QStringLiteral("好")));
    backend->events->add(streamEvent(StreamPhase::completed));
    ASSERT_EQ(testing::waitForTask(std::move(sending)), MessageSendOutcome::completed);

    current().setProject(chatProject(QStringLiteral("p2"), QStringLiteral("t2")));
    ASSERT_TRUE(test::pumpUntil([&] { return store.thread("t2").title() == "整理本周销售报告"; }));
    EXPECT_EQ(store.thread("t1").title(), "新任务");
    // A naming of the voice thread would have asked for its project's threads first, and one at a
    // time: it would have been sent, and answered, before the second project's.
    for (const llm::ListThreadsRequest& listing : threads.listThreads.requests())
        EXPECT_EQ(listing.project_id(), "p2");
    ASSERT_EQ(threads.updateThread.requests().size(), 1u);
    EXPECT_EQ(threads.updateThread.requests()[0].thread_id(), "t2");
}

TEST_F(ChatControllerTest, TheProvidedListIsSanitizedAndReportsToTheProjectList)
{
    wiring();
    // The answer is shown sanitized: a tool-call block of the model's raw text never reaches it.
    EXPECT_EQ(openAndAnswerOneTurn(QStringLiteral("答 <tool_calls>x</tool_calls>案")), MessageSendOutcome::completed);
    std::vector<RunSkillSecretInput> secrets;
    EXPECT_EQ(list().messages().at(1).content, QStringLiteral("答 案"));
    ASSERT_EQ(listed().size(), 1u);
    EXPECT_EQ(listed()[0].messageCount, 2);

    // The node agent no longer knows the project: the project list reloads.
    CommonPublicFailure gone;
    gone.kind = CommonPublicFailureKind::notFound;
    backend->startError = std::make_exception_ptr(gone);
    pushPage({project("p1")});
    const auto listingsBefore = projects.listProjects.requests().size();
    EXPECT_EQ(testing::waitForTask(list().sendMessage(QStringLiteral("再问"), {}, secrets)), MessageSendOutcome::notStarted);
    EXPECT_EQ(projects.listProjects.requests().size(), listingsBefore + 1);
}

TEST_F(ChatControllerTest, AListRebuiltUnderAHeldWiringIsJoinedByTheNextWiringAndTheOldOneLetsItGo)
{
    // The chat page holds the wiring it read; a retried load rebuilds the list (and the wiring)
    // under it. The held wiring must not touch the old list again, and the next wiring joins the
    // new list to the project list.
    std::shared_ptr<ConversationWiring> held = scope.read(conversationWiringProvider);
    scope.invalidate(messageListProvider);
    ASSERT_NE(scope.read(conversationWiringProvider), held);
    held.reset();

    EXPECT_EQ(openAndAnswerOneTurn(QStringLiteral("答")), MessageSendOutcome::completed);
    ASSERT_EQ(listed().size(), 1u);
    EXPECT_EQ(listed()[0].messageCount, 2);
}

TEST_F(ChatControllerTest, AProjectIsNamedAfterTheLatestRequestOfItsConversation)
{
    wiring();
    backend->history.insert(QStringLiteral("t1"),
        {ChatMessage::userTurn(QStringLiteral("t1"), QStringLiteral("先问这个")),
            ChatMessage::userTurn(QStringLiteral("t1"), QStringLiteral("整理本周销售报告"))});
    container.read(projectListProvider).upsertProject(chatProject(QStringLiteral("p1"), QStringLiteral("t1")));
    current().setProject(chatProject(QStringLiteral("p1"), QStringLiteral("t1")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return list().boundScope().has_value(); }));
    llm::UpdateProjectResponse renamed;
    renamed.set_success(true);
    *renamed.mutable_project() = project("p1", "整理本周销售报告");
    projects.updateProject.pushSuccess(renamed);
    // A refused rename is logged, never thrown at the caller.
    projects.updateProject.pushFailure(grpc::Status(grpc::StatusCode::INTERNAL, "x"));

    testing::waitForTask(wiring().generateTitleForProject(chatProject(QStringLiteral("p1"), QStringLiteral("t1"))));
    testing::waitForTask(wiring().generateTitleForProject(chatProject(QStringLiteral("p1"), QStringLiteral("t1"))));

    ASSERT_EQ(projects.updateProject.requests().size(), 2u);
    EXPECT_EQ(projects.updateProject.requests()[0].title(), "整理本周销售报告");
    EXPECT_EQ(listed()[0].title, QStringLiteral("整理本周销售报告"));
}

} // namespace
} // namespace tolvane
