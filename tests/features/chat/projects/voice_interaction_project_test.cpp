/*
 * Checks how the project for voice conversations is resolved: the expected space is compared with
 * the active one, the project is asked for, its thread is made, a first listing still under way is
 * waited for, and only then is the entry listed and its thread views reported as changed. A space
 * switch or a disposed list on the way ends this with an error and lists nothing. The tests steer
 * it through the fixture's hooks, which read the active space and record the reports. The later
 * tests hold the first listing behind a gate to act while the resolution waits, and the last one
 * runs the resolution from a wake start.
 */
#include "project_list_fixture.h"

#include "features/voice/presentation/wake/global_speech_wake_start.h"

#include "core/services/common_public_failure.h"
#include "core/utils/app_errors.h"

#include <QUuid>

namespace tolvane {
namespace {

// Expected alike for a blank or differing space, a switch on the way and a list disposed during
// the wait.
const QString kSwitched = QStringLiteral("语音工作区解析期间 Space 已切换");

class VoiceInteractionProjectTest : public ProjectListTest {
protected:
    // p1 listed, open on t1 and current.
    ProjectListNotifier& oneProject()
    {
        pushPage({project("p1", "甲")});
        pushThreads({thread("t1", "p1")});
        return loadedList();
    }

    // A resolution that gets through uses one reply from here and one from threadCreated, so a
    // test that resolves twice queues both twice.
    void resolvesTo(const llm::Project& voiceProject)
    {
        llm::ResolveVoiceInteractionProjectResponse reply;
        reply.set_success(true);
        *reply.mutable_project() = voiceProject;
        projects.resolveVoiceInteractionProject.pushSuccess(reply);
    }

    void threadCreated(const llm::Thread& created)
    {
        llm::ThreadResponse reply;
        reply.set_success(true);
        *reply.mutable_thread() = created;
        threads.createThread.pushSuccess(reply);
    }

    // The hooks capture the fixture itself, so what they read can be changed by a test while a
    // resolution is suspended.
    VoiceInteractionResolutionHooks hooks()
    {
        VoiceInteractionResolutionHooks h;
        h.activeSpaceId = [this] {
            ++spaceReads;
            // The counter is raised before the comparison, so the first read sees 1 and still gets
            // activeSpace. With the switch on, the second read sees 2 and gets space-2.
            return spaceReads > 1 && switchAfterFirstCheck ? QStringLiteral("space-2") : activeSpace;
        };
        h.threadViewsChanged = [this](const QString& projectId) { invalidated.push_back(projectId); };
        return h;
    }

    QCoro::Task<ChatProject> resolve(ProjectListNotifier& list, const QString& expectedSpace)
    {
        return list.resolveVoiceInteractionProject(expectedSpace, QStringLiteral("voice-llm"), hooks());
    }

    // Rethrowing is the way to reach the type behind an exception_ptr. Anything but an AppError
    // gives a null string, which does not equal kSwitched, so a failure of another kind fails the
    // comparison.
    static QString failureText(std::exception_ptr error)
    {
        try {
            std::rethrow_exception(error);
        } catch (const AppError& e) {
            return e.message();
        } catch (...) {
        }
        return {};
    }

    // The first listing held until `gate` opens, and the voice project resolved meanwhile.
    ProjectListNotifier& firstLoadHeldWithVoiceProjectResolving(const std::shared_ptr<test::ReplyGate>& gate,
        std::initializer_list<llm::Project> firstPage)
    {
        pushPage(firstPage, {}, gate);
        // Once the gate opens, each listed project needs its thread reply: a page with p1 queues
        // one, an empty page none.
        for (std::size_t i = 0; i < firstPage.size(); ++i)
            pushThreads({});
        // Reading the provider starts the list, and its first listing then stays open at the gate.
        ProjectListNotifier& list = container.read(projectListProvider);
        resolvesTo(voiceProject());
        threadCreated(thread("vt-1", "voice-p"));
        return list;
    }

    static llm::Project voiceProject()
    {
        llm::Project voice = project("voice-p", "语音对话");
        voice.set_kind(llm::PROJECT_KIND_VOICE_INTERACTION);
        return voice;
    }

    // The voice thread made and its reply handled: the resolution now waits for the held listing.
    bool waitingForTheFirstLoad()
    {
        // Neither condition is enough alone. The request is counted as soon as it is sent, when
        // both it and the listing are open, which makes 2 open calls; and a single open call is
        // also what there is before the resolution has sent anything.
        return QTest::qWaitFor([&] {
            return threads.createThread.requests().size() == 1 && channels.currentChannel()->calls().openCalls() == 1;
        });
    }

    QString activeSpace = QStringLiteral("space-1");
    bool switchAfterFirstCheck = false;
    // Not reset within a test, so the switch acts on the first resolution only if nothing has read
    // the space before.
    int spaceReads = 0;
    // Project ids in the order reported; still empty when a resolution failed before it listed
    // anything.
    std::vector<QString> invalidated;
};

TEST_F(VoiceInteractionProjectTest, TheVoiceProjectIsListedOnItsVoiceThreadAndItsThreadViewsReload)
{
    ProjectListNotifier& list = oneProject();
    llm::Project voice = project("voice-p", "语音对话", 9);
    voice.set_kind(llm::PROJECT_KIND_VOICE_INTERACTION);
    llm::Thread voiceThread = thread("vt-1", "voice-p", 3, 42);
    *voiceThread.mutable_last_message_at() = google::protobuf::Timestamp();
    voiceThread.mutable_last_message_at()->set_seconds(1'700'000'000);
    resolvesTo(voice);
    threadCreated(voiceThread);
    // The second pair of replies answers the second resolution further down.
    resolvesTo(voice);
    threadCreated(voiceThread);

    const ChatProject first = testing::waitForTask(resolve(list, QStringLiteral("space-1")));

    EXPECT_EQ(first.id, QStringLiteral("voice-p"));
    EXPECT_EQ(first.kind, ProjectKind::voiceInteraction);
    EXPECT_EQ(first.threadId, QStringLiteral("vt-1"));
    // Counts and the last message are the thread's, not the project's.
    EXPECT_EQ(first.messageCount, 3);
    EXPECT_EQ(first.totalTokens, 42);
    ASSERT_TRUE(first.lastMessageAt.has_value());
    EXPECT_EQ(first.lastMessageAt->toSecsSinceEpoch(), 1'700'000'000);

    const auto request = projects.resolveVoiceInteractionProject.requests().at(0);
    EXPECT_EQ(request.expected_space_id(), "space-1");
    EXPECT_EQ(request.provider_id(), "voice-llm");
    EXPECT_EQ(QUuid::fromString(QString::fromStdString(request.request_id())).version(), QUuid::Random);
    const auto threadRequest = threads.createThread.requests().at(0);
    EXPECT_EQ(threadRequest.project_id(), "voice-p");
    // Built from the project's id, unlike the random id of the project request.
    EXPECT_EQ(threadRequest.request_id(), "voice-interaction-thread:voice-p");
    EXPECT_EQ(threadRequest.title(), "语音对话");

    // Listed first; making it current is the wake listener's.
    ASSERT_EQ(listed().size(), 2u);
    EXPECT_EQ(listed()[0].id, QStringLiteral("voice-p"));
    EXPECT_EQ(listed()[0].threadId, QStringLiteral("vt-1"));
    EXPECT_EQ(current().project()->id, QStringLiteral("p1"));
    // Comparing the whole vector also shows that the report came exactly once.
    EXPECT_EQ(invalidated, std::vector<QString>{QStringLiteral("voice-p")});

    // Resolving again asks with a fresh request id but the same thread request id, and replaces
    // the listed entry instead of adding a second one.
    current().setProject(first);
    testing::waitForTask(resolve(list, QStringLiteral("space-1")));
    const auto again = projects.resolveVoiceInteractionProject.requests().at(1);
    EXPECT_NE(again.request_id(), request.request_id());
    EXPECT_EQ(threads.createThread.requests().at(1).request_id(), "voice-interaction-thread:voice-p");
    // Still p1 and voice-p; a second entry for voice-p would make it 3.
    EXPECT_EQ(listed().size(), 2u);
    EXPECT_EQ(current().project()->threadId, QStringLiteral("vt-1"));
}

TEST_F(VoiceInteractionProjectTest, AnExpectedSpaceThatIsBlankOrNotActiveFailsBeforeAnyRequest)
{
    // In the first two cases both sides are equal, so equality alone must not be enough: a blank
    // space is refused even when it matches. The last case shows that the expected id is compared
    // as given, since trimming it would make the two equal.
    const struct {
        const char* name;
        QString expected;
        QString active;
    } cases[] = {
        {"empty", QString(), QString()},
        {"blank", QStringLiteral("  "), QStringLiteral("  ")},
        {"another space", QStringLiteral("space-1"), QStringLiteral("space-2")},
        {"untrimmed", QStringLiteral(" space-1"), QStringLiteral("space-1")},
    };
    ProjectListNotifier& list = oneProject();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        activeSpace = c.active;
        std::exception_ptr failure;
        try {
            testing::waitForTask(resolve(list, c.expected));
        } catch (...) {
            failure = std::current_exception();
        }
        // A case that did not throw ends the test here, as failureText needs an exception to
        // rethrow.
        ASSERT_TRUE(failure);
        EXPECT_EQ(failureText(failure), kSwitched);
    }
    // Checked after the loop, so it covers all the cases together.
    EXPECT_TRUE(projects.resolveVoiceInteractionProject.requests().empty());
    EXPECT_TRUE(threads.createThread.requests().empty());
    EXPECT_EQ(listed().size(), 1u);
}

TEST_F(VoiceInteractionProjectTest, ASpaceSwitchWhileResolvingListsNothing)
{
    ProjectListNotifier& list = oneProject();
    resolvesTo(project("voice-p", "语音对话"));
    threadCreated(thread("vt-1", "voice-p"));
    // Set before the resolution starts: its first read still gives space-1 and lets the requests
    // go out, and a later read gives space-2.
    switchAfterFirstCheck = true;

    std::exception_ptr failure;
    try {
        testing::waitForTask(resolve(list, QStringLiteral("space-1")));
    } catch (...) {
        failure = std::current_exception();
    }

    ASSERT_TRUE(failure);
    EXPECT_EQ(failureText(failure), kSwitched);
    // The node agent made the thread; only the local list is left alone.
    EXPECT_EQ(threads.createThread.requests().size(), 1u);
    ASSERT_EQ(listed().size(), 1u);
    EXPECT_EQ(listed()[0].id, QStringLiteral("p1"));
    EXPECT_TRUE(invalidated.empty());
}

TEST_F(VoiceInteractionProjectTest, AnUnsuccessfulReplyRaisesItsPublicFailureAndMakesNoThread)
{
    ProjectListNotifier& list = oneProject();
    llm::ResolveVoiceInteractionProjectResponse refused;
    refused.set_success(false);
    // The call succeeds and the refusal is inside the reply, so the resolution has to look at the
    // reply to raise it.
    refused.mutable_error()->set_code(brivanta::client::common::ERROR_CODE_PERMISSION_DENIED);
    projects.resolveVoiceInteractionProject.pushSuccess(refused);
    llm::ResolveVoiceInteractionProjectResponse empty;
    empty.set_success(true);
    projects.resolveVoiceInteractionProject.pushSuccess(empty);

    EXPECT_THROW(testing::waitForTask(resolve(list, QStringLiteral("space-1"))), CommonPublicFailure);
    // Success without a project is no project either.
    EXPECT_THROW(testing::waitForTask(resolve(list, QStringLiteral("space-1"))), CommonPublicFailure);
    // Both attempts end before the step that makes a thread, so no reply was queued for one.
    EXPECT_TRUE(threads.createThread.requests().empty());
    EXPECT_EQ(listed().size(), 1u);
}

TEST_F(VoiceInteractionProjectTest, AVoiceProjectResolvedDuringTheFirstLoadIsListedAndStaysCurrent)
{
    // The first listing is held until the voice thread exists: it was asked before the project was.
    auto gate = std::make_shared<test::ReplyGate>();
    // The held page is empty, so voice-p can reach the list only through the resolution.
    pushPage({}, {}, gate);
    ProjectListNotifier& list = container.read(projectListProvider);
    llm::Project voice = project("voice-p", "语音对话");
    voice.set_kind(llm::PROJECT_KIND_VOICE_INTERACTION);
    resolvesTo(voice);
    threadCreated(thread("vt-1", "voice-p"));

    bool opened = false;
    // A coroutine lambda reaches its captures through the closure object. It is therefore a named
    // local that outlives the task; a temporary would be gone after the first suspension.
    auto opening = [&]() -> QCoro::Task<void> {
        const ChatProject resolved = co_await resolve(list, QStringLiteral("space-1"));
        // What the wake listener does with the result.
        current().setProject(resolved);
        opened = true;
    };
    auto open = opening();
    // The thread's reply handled; only the held listing is still open.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return threads.createThread.requests().size() == 1 && channels.currentChannel()->calls().openCalls() == 1;
    }));
    gate->open();
    // Waits for both, since the checks below read the current project set by the coroutine as well
    // as the loaded list.
    ASSERT_TRUE(QTest::qWaitFor([&] { return opened && !list.state().isLoading(); }));

    ASSERT_TRUE(current().project());
    EXPECT_EQ(current().project()->id, QStringLiteral("voice-p"));
    EXPECT_EQ(current().project()->threadId, QStringLiteral("vt-1"));
    // The one entry shows that the late, empty page did not replace the project resolved
    // meanwhile.
    ASSERT_EQ(listed().size(), 1u);
    EXPECT_EQ(listed()[0].id, QStringLiteral("voice-p"));
}

TEST_F(VoiceInteractionProjectTest, ASpaceSwitchWhileTheFirstLoadIsAwaitedListsNothing)
{
    auto gate = std::make_shared<test::ReplyGate>();
    ProjectListNotifier& list = firstLoadHeldWithVoiceProjectResolving(gate, {project("p1", "甲")});
    std::exception_ptr failure;
    bool ended = false;
    auto resolving = [&]() -> QCoro::Task<void> {
        // Nothing awaits this task, so the failure is caught inside it and ended is set on either
        // path. An exception that left the coroutine would skip the flag, and the wait below would
        // time out.
        try {
            co_await resolve(list, QStringLiteral("space-1"));
        } catch (...) {
            failure = std::current_exception();
        }
        ended = true;
    };
    auto running = resolving();
    ASSERT_TRUE(waitingForTheFirstLoad());

    // The thread's reply has been handled by now, so only a check made after the wait for the
    // listing can notice this switch.
    activeSpace = QStringLiteral("space-2");
    gate->open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return ended && !list.state().isLoading(); }));

    EXPECT_EQ(failureText(failure), kSwitched);
    // The released page is still listed as usual: p1 is there and voice-p is not.
    ASSERT_EQ(listed().size(), 1u);
    EXPECT_EQ(listed()[0].id, QStringLiteral("p1"));
    EXPECT_TRUE(invalidated.empty());
}

// The wake start is busy while it resolves; a list disposed during the wait for its first load
// must end that resolution, or every later wake word would be ignored.
TEST_F(VoiceInteractionProjectTest, AListDisposedWhileTheFirstLoadIsAwaitedEndsTheWakeStartAndTheNextWakeWordStarts)
{
    auto gate = std::make_shared<test::ReplyGate>();
    firstLoadHeldWithVoiceProjectResolving(gate, {});
    // Stands for the running conversation: bind fills it and conversationBound reports whether it
    // is set.
    std::optional<GlobalSpeechWakeConversation> bound;
    std::exception_ptr published;
    GlobalSpeechWakeStartDependencies deps;
    deps.conversationBound = [&] { return bound.has_value(); };
    // The owner's space-1 is also the fixture's activeSpace, so the first wake fails for the
    // disposed list and not for a differing space.
    deps.currentOwner = [] {
        return GlobalSpeechWakeOwner{QStringLiteral("scope-1"), QStringLiteral("profile-1/1"), QStringLiteral("user-1"),
            QStringLiteral("space-1")};
    };
    deps.chooseVoiceProvider = []() -> QCoro::Task<QString> { co_return QStringLiteral("voice-llm"); };
    deps.resolveProject = [this](QString providerId, QString spaceId) -> QCoro::Task<GlobalSpeechWakeProject> {
        // Read anew on each wake: after the invalidation the second wake gets the new list, where
        // a reference kept from the first would name the disposed one.
        ProjectListNotifier& list = container.read(projectListProvider);
        const ChatProject resolved = co_await list.resolveVoiceInteractionProject(spaceId, providerId, hooks());
        co_return GlobalSpeechWakeProject{resolved.id, resolved.threadId};
    };
    deps.openProject = [](const GlobalSpeechWakeProject&) {};
    deps.stopSpeech = []() -> QCoro::Task<void> { co_return; };
    deps.showTranscribing = [] {};
    deps.startTranscription = [](const SpeechSessionTarget&) -> QCoro::Task<void> { co_return; };
    deps.confirmedSession = [] {
        return std::optional(GlobalSpeechWakeConversation{
            {.userId = QStringLiteral("user-1")}, {}, QStringLiteral("vs-1"), QStringLiteral("g-1"), {}});
    };
    deps.bind = [&](const GlobalSpeechWakeConversation& conversation) { bound = conversation; };
    deps.publishError = [&](std::exception_ptr error) { published = error; };
    deps.endConversation = [](std::exception_ptr) {};
    deps.finished = [] {};
    // The callbacks refer to bound and published, which are declared earlier and so outlive the
    // start.
    GlobalSpeechWakeStart start(std::move(deps));

    start.handleDetected();
    ASSERT_TRUE(waitingForTheFirstLoad());
    ASSERT_TRUE(start.handling());
    // The gate is still closed, so the listing cannot be what ends the wait; only the disposal
    // can.
    container.invalidate(projectListProvider);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !start.handling(); }));
    EXPECT_EQ(failureText(published), kSwitched);
    // The failed wake bound no conversation, so conversationBound still answers false when the
    // next one arrives.
    EXPECT_FALSE(bound);
    // The held listing answers the disposed list, which publishes nothing.
    gate->open();

    // The held page belongs to the disposed list, so the new one needs a page of its own, and the
    // second resolution its own pair of replies.
    pushPage({});
    resolvesTo(voiceProject());
    threadCreated(thread("vt-1", "voice-p"));
    // The same start object is used again: handling() has gone back to false, which lets this wake
    // word begin.
    start.handleDetected();
    ASSERT_TRUE(QTest::qWaitFor([&] { return bound.has_value(); }));
    EXPECT_EQ(bound->project.projectId, QStringLiteral("voice-p"));
    EXPECT_EQ(bound->project.threadId, QStringLiteral("vt-1"));
    // Only the second resolution left an entry.
    ASSERT_EQ(listed().size(), 1u);
    EXPECT_EQ(listed()[0].threadId, QStringLiteral("vt-1"));
}

} // namespace
} // namespace tolvane
