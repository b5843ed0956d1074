// The bubbles' actions and the voice turn on the conversation on screen: regenerating an answer
// as a new branch, rating it, and a voice turn with its own provider that its caller detaches.

#include "chat_controller_fixture.h"

#include "core/utils/app_errors.h"
#include "features/chat/state/regeneration_source.h"

#include <QCoreApplication>

namespace tolvane {
namespace {

// Runs a task eagerly; the test reads its outcome once the task ended.
template <class T>
struct Started {
    using Value = std::conditional_t<std::is_void_v<T>, bool, T>;
    // Shared with the coroutine, which can then store its outcome even if this object is gone
    // first. A void task records true, as an optional of void does not exist.
    std::shared_ptr<std::optional<Value>> result = std::make_shared<std::optional<Value>>();
    std::shared_ptr<std::exception_ptr> error = std::make_shared<std::exception_ptr>();

    // The lambda captures nothing and takes all it needs as parameters, which live in the
    // coroutine's frame. Its own task is dropped, so nobody could receive an exception from it;
    // the catch keeps the exception in error instead.
    explicit Started(QCoro::Task<T> task)
    {
        [](QCoro::Task<T> task, auto result, auto error) -> QCoro::Task<void> {
            try {
                if constexpr (std::is_void_v<T>) {
                    co_await std::move(task);
                    *result = true;
                } else {
                    *result = co_await std::move(task);
                }
            } catch (...) {
                *error = std::current_exception();
            }
        }(std::move(task), result, error);
    }
    bool done() const
    {
        // Lets queued events run, so that polling this moves the task forward. A task that threw
        // counts as done too, and result is then empty.
        QCoreApplication::processEvents();
        return result->has_value() || *error;
    }
};

ChatMessage answer(const QString& id, const QString& content)
{
    // A placeholder is made for an answer still being written, so its streaming flag, status and
    // phase are all changed to those of a finished one.
    ChatMessage message = ChatMessage::assistantPlaceholder(QStringLiteral("t1"), id);
    return message.copyWith({.content = content, .isStreaming = false, .status = MessageStatus::completed,
        .currentPhase = StreamPhase::completed});
}

// The run is matched to an answer through assistantMessageId. The default a1 is the answer in
// askedAndAnswered(), so passing another id makes a run that did not write it.
RunInfo sourceRun(const QString& status, const QString& answerId = QStringLiteral("a1"))
{
    RunInfo run;
    run.runId = QStringLiteral("run-source");
    run.threadId = QStringLiteral("t1");
    run.assistantMessageId = answerId;
    run.status = status;
    return run;
}

class MessageActionsTest : public ChatControllerTest {
protected:
    // The conversation on screen, set directly: without the wiring no thread is named in the
    // background after a completed run, so no call outlives the test.
    void show(std::optional<MessageListScope> conversation)
    {
        scope.read(conversationScopeProvider).setState(std::move(conversation));
    }

    void open(QList<ChatMessage> history)
    {
        // The history must be there before the scope is set, since that starts the load. The wait
        // is for the bound scope and not for a message count, because some tests open an empty
        // conversation.
        backend->history.insert(QStringLiteral("t1"), history);
        show(MessageListScope{QStringLiteral("p1"), QStringLiteral("t1")});
        ASSERT_TRUE(QTest::qWaitFor([&] { return list().boundScope().has_value(); }));
        ASSERT_EQ(list().messages().size(), history.size());
    }

    QList<ChatMessage> askedAndAnswered()
    {
        // The attachment name is there so that a test can see the question survive a regeneration
        // unchanged.
        return {ChatMessage::userTurn(QStringLiteral("t1"), QStringLiteral("问"), QStringList{QStringLiteral("a.pdf")}),
            answer(QStringLiteral("a1"), QStringLiteral("答"))};
    }

    // Stands in for the secret dialog: no value means that the user cancelled, otherwise one
    // secret for "skill" is returned. The coroutine reads value and this through the lambda, so
    // the lambda must stay alive until the coroutine has finished.
    MessageListNotifier::CollectSkillSecrets answering(std::optional<std::string> value)
    {
        return [this, value](std::vector<SkillSecretInputRequirement> asked)
                   -> QCoro::Task<std::optional<std::vector<RunSkillSecretInput>>> {
            askedSecrets += int(asked.size());
            if (!value)
                co_return std::nullopt;
            co_return std::vector<RunSkillSecretInput>{{.skillId = "skill", .value = *value}};
        };
    }

    // Adds up the requirements asked for, not the number of dialogs.
    int askedSecrets = 0;
};

TEST_F(MessageActionsTest, RegeneratingAnswersTheSameTurnAgainAndTheNewAnswerTakesTheOldOnesPlace)
{
    open(askedAndAnswered());
    const ChatMessage question = list().messages()[0];
    // The first run belongs to another message and is still going. Taking it as the source would
    // stop the regeneration, so the source has to be looked up by its answer and not by its place
    // in the list.
    backend->runInfos = {sourceRun(QStringLiteral("running"), QStringLiteral("other")), sourceRun(QStringLiteral("completed"))};
    backend->secretRequirements = {{.skillId = "skill", .key = "TOKEN"}};
    // The node agent answers the same message again.
    backend->runIds = {.threadId = QStringLiteral("t1"), .userMessageId = question.id,
        .assistantMessageId = QStringLiteral("a2")};

    // Started and not awaited, because the run ends only after the test has fed it events. The
    // stream pointer becoming non-null is the sign that events can be added.
    Started<void> regenerating(list().regenerateMessage(QStringLiteral("a1"), answering("pw")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return backend->events != nullptr; }));
    EXPECT_TRUE(list().isGenerating());
    // The new answer streams where the old one stood, from its first moment on, and the question
    // is not asked twice.
    QList<ChatMessage> messages = list().messages();
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages[0].id, question.id);
    // Before the first event the new answer has a provisional id. The event that carries a2 then
    // gives it its final one, without adding a message.
    EXPECT_NE(messages[1].id, QStringLiteral("a1"));
    EXPECT_TRUE(messages[1].isStreaming);
    StreamEvent named = streamEvent(StreamPhase::llmDelta, QStringLiteral("新"));
    named.messageId = QStringLiteral("a2");
    backend->events->add(named);
    ASSERT_TRUE(QTest::qWaitFor([&] {
        const QList<ChatMessage> shown = list().messages();
        return shown.size() == 2 && shown[1].id == QStringLiteral("a2");
    }));
    messages = list().messages();
    EXPECT_EQ(messages[0].id, question.id);
    EXPECT_TRUE(messages[1].isStreaming);
    // Later deltas are appended to the same answer: "新" and "答" end up as "新答".
    backend->events->add(streamEvent(StreamPhase::llmDelta, QStringLiteral("答")));
    backend->events->add(streamEvent(StreamPhase::completed));
    ASSERT_TRUE(QTest::qWaitFor([&] { return regenerating.done(); }));

    ASSERT_EQ(backend->regenerations.size(), 1);
    const auto& call = backend->regenerations[0];
    // Only its presence is checked, as the test does not determine its value. The other entries
    // are the source run, the thread and the question's text.
    EXPECT_FALSE(call[0].empty());
    EXPECT_EQ(call[1], "run-source");
    EXPECT_EQ(call[2], "t1");
    EXPECT_EQ(call[3], "问");
    EXPECT_EQ(backend->regeneratedSecrets, QList<std::string>{"pw"});
    EXPECT_EQ(backend->runInfoListings, (QList<std::vector<std::string>>{{"t1", "100"}}));
    EXPECT_EQ(askedSecrets, 1);
    messages = list().messages();
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages[0].id, question.id);
    EXPECT_EQ(messages[0].attachmentNames, question.attachmentNames);
    EXPECT_EQ(messages[1].id, QStringLiteral("a2"));
    EXPECT_EQ(messages[1].content, QStringLiteral("新答"));
    EXPECT_EQ(messages[1].status, MessageStatus::completed);
    EXPECT_FALSE(list().isGenerating());
}

TEST_F(MessageActionsTest, TheOldAnswerLeavesOnlyForACompletedNewOneWhereverItStands)
{
    const ChatMessage u1 = ChatMessage::userTurn(QStringLiteral("t1"), QStringLiteral("一"));
    const ChatMessage u2 = ChatMessage::userTurn(QStringLiteral("t1"), QStringLiteral("二"));
    // a1 is regenerated with a whole turn after it, so a new answer that was merely added at the
    // end would be noticed.
    const QList<ChatMessage> two = {u1, answer(QStringLiteral("a1"), QStringLiteral("答一")), u2,
        answer(QStringLiteral("a2"), QStringLiteral("答二"))};
    struct Case {
        const char* name;
        StreamPhase end;
        // The id the node agent gives the new answer.
        QString newId;
        // The ids and texts on screen afterwards.
        QStringList ids;
        QStringList texts;
    };
    // The old answer is out of sight while the new one streams, so an ending other than completed
    // has to bring it back. From u1, a1, u2, a2 a completed run gives u1, n, u2, a2, and a failed
    // or cancelled one gives u1, a1, n, u2, a2. In the last case both answers share an id, so
    // removing the old one by id must not take the new one with it.
    const Case cases[] = {
        {"completed: the earlier answer is replaced, the later turn stays", StreamPhase::completed, QStringLiteral("n"),
            {u1.id, QStringLiteral("n"), u2.id, QStringLiteral("a2")},
            {QStringLiteral("一"), QStringLiteral("新"), QStringLiteral("二"), QStringLiteral("答二")}},
        {"failed: the old answer stays before the failed one", StreamPhase::error, QStringLiteral("n"),
            {u1.id, QStringLiteral("a1"), QStringLiteral("n"), u2.id, QStringLiteral("a2")},
            {QStringLiteral("一"), QStringLiteral("答一"), QStringLiteral("新"), QStringLiteral("二"), QStringLiteral("答二")}},
        {"cancelled: the old answer stays", StreamPhase::cancelled, QStringLiteral("n"),
            {u1.id, QStringLiteral("a1"), QStringLiteral("n"), u2.id, QStringLiteral("a2")},
            {QStringLiteral("一"), QStringLiteral("答一"), QStringLiteral("新"), QStringLiteral("二"), QStringLiteral("答二")}},
        {"completed under the old answer's id: one answer, the new one", StreamPhase::completed, QStringLiteral("a1"),
            {u1.id, QStringLiteral("a1"), u2.id, QStringLiteral("a2")},
            {QStringLiteral("一"), QStringLiteral("新"), QStringLiteral("二"), QStringLiteral("答二")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Leaves the conversation first, so that open() sets a changed scope and loads the
        // original history instead of keeping what the previous case left.
        show(std::nullopt);
        open(two);
        backend->runInfos = {sourceRun(QStringLiteral("completed"))};
        backend->runIds = {.threadId = QStringLiteral("t1"), .userMessageId = u1.id, .assistantMessageId = c.newId};
        // Without this the wait below would be met at once by the previous case's stream, and the
        // events would go to a run that has ended.
        backend->events.reset();

        // This collector would cancel if it were asked. The run starts all the same, which shows
        // that no secrets are requested when no skill needs them.
        Started<void> regenerating(list().regenerateMessage(QStringLiteral("a1"), answering({})));
        ASSERT_TRUE(QTest::qWaitFor([&] { return backend->events != nullptr; }));
        StreamEvent named = streamEvent(StreamPhase::llmDelta, QStringLiteral("新"));
        named.messageId = c.newId;
        backend->events->add(named);
        backend->events->add(streamEvent(c.end));
        ASSERT_TRUE(QTest::qWaitFor([&] { return regenerating.done(); }));

        QStringList ids;
        QStringList texts;
        for (const ChatMessage& message : list().messages()) {
            ids << message.id;
            texts << message.content;
        }
        EXPECT_EQ(ids, c.ids);
        EXPECT_EQ(texts, c.texts);
        EXPECT_FALSE(list().isGenerating());
    }
}

TEST_F(MessageActionsTest, ARegenerationThatCannotStartLeavesTheConversationAsItWas)
{
    // The field typed is what the secret dialog returns, with no value for a cancel; listings is
    // how often the runs are expected to be read.
    struct Case {
        const char* name;
        QList<ChatMessage> history;
        std::vector<RunInfo> runs;
        bool needsSecret;
        std::optional<std::string> typed;
        bool pendingStart;
        int listings;
    };
    const QList<ChatMessage> answered = askedAndAnswered();
    // The cases stop at different points. Without a user turn before the answer there is nothing
    // to ask again, so the runs are not even listed and the count is 0; the others read them once
    // and stop afterwards.
    const Case cases[] = {
        {"source run still going", answered, {sourceRun(QStringLiteral("running"))}, false, {}, false, 1},
        {"interrupted without the node agent's leave", answered, {sourceRun(QStringLiteral("interrupted"))}, false, {},
            false, 1},
        {"no run wrote the answer", answered, {sourceRun(QStringLiteral("completed"), QStringLiteral("x"))}, false, {},
            false, 1},
        {"secret dialog cancelled", answered, {sourceRun(QStringLiteral("completed"))}, true, std::nullopt, false, 1},
        {"an earlier start is unconfirmed", answered, {sourceRun(QStringLiteral("failed"))}, false, {}, true, 1},
        {"no user turn before the answer", {answer(QStringLiteral("a1"), QStringLiteral("答"))},
            {sourceRun(QStringLiteral("completed"))}, false, {}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        show(std::nullopt);
        // The log is compared per case, so listings from the case before must not count.
        backend->runInfoListings.clear();
        open(c.history);
        backend->runInfos = c.runs;
        backend->secretRequirements.clear();
        if (c.needsSecret)
            backend->secretRequirements = {{.skillId = "skill"}};
        if (c.pendingStart)
            backend->pendingThreads = {QStringLiteral("t1")};

        // Awaited directly, because a refused regeneration must end by itself without any stream
        // event. It must not throw either.
        testing::waitForTask(list().regenerateMessage(QStringLiteral("a1"), answering(c.typed)));

        EXPECT_EQ(backend->runInfoListings.size(), c.listings);
        EXPECT_TRUE(backend->regenerations.isEmpty());
        EXPECT_EQ(list().messages().size(), c.history.size());
        EXPECT_FALSE(list().isGenerating());
        // The runs and secret requirements are set anew in each round, but the pending thread is
        // only ever added, so it has to be removed here or it would block the next case.
        backend->pendingThreads.clear();
    }
}

TEST_F(MessageActionsTest, RegenerationSourceIsTheNearestEarlierUserTurn)
{
    const ChatMessage first = ChatMessage::userTurn(QStringLiteral("t1"), QStringLiteral("一"));
    const ChatMessage second = ChatMessage::userTurn(QStringLiteral("t1"), QStringLiteral("二"));
    // Two complete turns tell the nearest question from the first one: for a2 the prompt must be
    // the second question, although the first also stands before it.
    const QList<ChatMessage> messages{first, answer(QStringLiteral("a1"), QStringLiteral("答一")), second,
        answer(QStringLiteral("a2"), QStringLiteral("答二"))};

    const auto source = resolveRegenerationSource(messages, QStringLiteral("a2"));
    ASSERT_TRUE(source);
    EXPECT_EQ(source->answer.id, QStringLiteral("a2"));
    EXPECT_EQ(source->prompt.id, second.id);
    // A user message's id is not an answer.
    EXPECT_FALSE(resolveRegenerationSource(messages, first.id));
    EXPECT_FALSE(resolveRegenerationSource(messages, QStringLiteral("missing")));
}

TEST_F(MessageActionsTest, RatingSendsTheRatingAndShowsItOnlyWhenTheNodeAgentTookIt)
{
    open(askedAndAnswered());

    testing::waitForTask(list().rateMessage(QStringLiteral("a1"), 1));
    // Each entry holds the message id, the rating and the thread.
    EXPECT_EQ(backend->ratings, (QList<std::vector<std::string>>{{"a1", "1", "t1"}}));
    EXPECT_EQ(list().messages()[1].rating, 1);
    EXPECT_EQ(list().messages()[0].rating, std::nullopt);

    // The second rating is sent and logged, but fails. The bubble must keep 1 and not show -1, and
    // the failure stays inside rateMessage, since waitForTask would pass it on.
    backend->rateError = std::make_exception_ptr(std::runtime_error("unreachable"));
    testing::waitForTask(list().rateMessage(QStringLiteral("a1"), -1));
    EXPECT_EQ(backend->ratings.size(), 2);
    EXPECT_EQ(list().messages()[1].rating, 1);

    // Without a thread there is no conversation to rate in.
    show(std::nullopt);
    // The count stays at 2, so without a conversation no request is sent at all.
    testing::waitForTask(list().rateMessage(QStringLiteral("a1"), 1));
    EXPECT_EQ(backend->ratings.size(), 2);
}

TEST_F(MessageActionsTest, AVoiceTurnNeedsAValidVoiceBinding)
{
    open({});
    // Each binding breaks one rule: the first has a text origin with all fields filled, the second
    // a voice origin with an empty first field.
    const RunInputBinding refused[] = {
        {RunInputOrigin::text, "session", "1", "turn"},
        {RunInputOrigin::voice, "", "1", "turn"},
    };
    for (const RunInputBinding& binding : refused) {
        std::vector<RunSkillSecretInput> secrets{{.skillId = "s", .value = "hunter2"}};
        try {
            testing::waitForTask(list().sendVoiceMessage(QStringLiteral("你好"), binding, secrets));
            // Reached only if the call did not throw, so an accepted binding fails the test.
            ADD_FAILURE() << "accepted";
        } catch (const ArgumentError& error) {
            EXPECT_EQ(error.message(), QStringLiteral("inputBinding"));
        }
        // The caller's secrets are overwritten even when the turn is refused. The length stays, so
        // the seven characters of "hunter2" become seven zero characters.
        EXPECT_EQ(secrets[0].value, std::string(7, '\0'));
    }
    // Both refusals happen before a run is started.
    EXPECT_TRUE(backend->started.isEmpty());

    // The secrets are taken by reference so that they can be wiped, which calls for a named vector
    // that lives until the turn has ended.
    std::vector<RunSkillSecretInput> none;
    Started<MessageSendOutcome> sending(
        list().sendVoiceMessage(QStringLiteral("你好"), {RunInputOrigin::voice, "session", "1", "turn"}, none));
    ASSERT_TRUE(QTest::qWaitFor([&] { return backend->events != nullptr; }));
    backend->events->add(streamEvent(StreamPhase::completed, QStringLiteral("在")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return sending.done(); }));
    // The first star opens the shared pointer, the second the optional, which is filled once the
    // turn has ended without throwing.
    EXPECT_EQ(**sending.result, MessageSendOutcome::completed);
    ASSERT_EQ(backend->started.size(), 1);
    EXPECT_EQ(backend->started[0].inputBinding.origin, RunInputOrigin::voice);
    EXPECT_EQ(backend->started[0].inputBinding.inputTurnId, "turn");
    EXPECT_TRUE(backend->started[0].attachments.empty());
}

TEST_F(MessageActionsTest, TheVoiceFlowChoosesItsProviderAndMayFollowTheRunItself)
{
    open({});
    std::vector<RunSkillSecretInput> none;
    // These two are filled by the callback through references, so they are declared before the
    // turn and must outlive it.
    QString startedRun;
    std::function<void()> detach;
    MessageListNotifier::TurnOptions options;
    options.providerIdOverride = QStringLiteral("voice-provider");
    // Receives the run's id and a function that stops the list from following the run. Keeping
    // that function is what lets the caller detach later.
    options.onStarted = [&](const QString& runId, std::function<void()> stop) {
        startedRun = runId;
        detach = std::move(stop);
    };
    Started<MessageSendOutcome> sending(list().sendTurn(
        QStringLiteral("你好"), {RunInputOrigin::voice, "session", "1", "turn"}, none, std::move(options)));
    // A non-empty detach shows that the run has started and that the callback was called.
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool(detach); }));
    EXPECT_EQ(startedRun, QStringLiteral("run-1"));
    backend->events->add(streamEvent(StreamPhase::llmDelta, QStringLiteral("部分")));

    // Ends the turn without an end event from the stream. The outcome is interrupted and not
    // failed, and the text received so far stays in a message that no longer streams.
    detach();
    ASSERT_TRUE(QTest::qWaitFor([&] { return sending.done(); }));

    EXPECT_EQ(**sending.result, MessageSendOutcome::interrupted);
    ASSERT_EQ(backend->started.size(), 1);
    EXPECT_EQ(backend->started[0].providerIdOverride, std::optional<std::string>("voice-provider"));
    const ChatMessage last = list().messages().last();
    EXPECT_EQ(last.status, MessageStatus::connectionInterrupted);
    EXPECT_FALSE(last.isStreaming);
    EXPECT_TRUE(last.content.contains(QStringLiteral("部分")));
    EXPECT_FALSE(list().isGenerating());
    // The voice flow follows the run now: the list does not watch it in the background.
    EXPECT_TRUE(scope.read(backgroundRunRegistryProvider).state().isEmpty());

    // An empty override is no override.
    MessageListNotifier::TurnOptions empty;
    empty.providerIdOverride = QString();
    Started<MessageSendOutcome> again(list().sendTurn(QStringLiteral("再说"), {}, none, std::move(empty)));
    // A second turn can start right after the detach, so the detached run does not keep the list
    // busy.
    ASSERT_TRUE(QTest::qWaitFor([&] { return backend->started.size() == 2; }));
    EXPECT_EQ(backend->started[1].providerIdOverride, std::nullopt);
    // Completes the second run so that its task does not outlive the test and the local variables
    // it refers to.
    backend->events->add(streamEvent(StreamPhase::completed, QStringLiteral("好")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return again.done(); }));
}

} // namespace
} // namespace tolvane
