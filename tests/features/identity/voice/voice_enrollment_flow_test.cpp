/*
 * Drives VoiceEnrollmentFlow through a scripted voice session and a fake clock, without a dialog.
 * The fake calls in Rig append to one string, `steps`, so a test can compare the whole order of
 * calls at once. begin() brings the flow to listening; the test then supplies a final turn, a
 * session error or the passing of time. Resumed work may need a turn of the event loop, so events
 * are processed before an expected result is read.
 */
#include "features/identity/voice/state/voice_enrollment_flow.h"

#include "core/state/notifier.h"

#include "testing/fake_clock/fake_clock.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

namespace sp = brivanta::facade::speech;

// The voice session as the dialog sees it: a state the test changes, and the page's two calls.
struct Rig {
    // The closures given to the flow capture `this`, so a Rig has to stay where it was built.
    Rig(sp::VoiceIdentitySubjectKind subject = sp::VOICE_IDENTITY_SUBJECT_KIND_OWNER, QString guestId = {})
    {
        sp::VoiceRealtimeSessionSnapshot snapshot;
        snapshot.set_session_id("session-1");
        snapshot.set_session_generation("gen-1");
        session.snapshot = snapshot;
        // A final from an earlier use of the session.
        session.finalTranscripts = {{"session-1", "gen-1", "turn-old", "以前的话"}};

        VoiceEnrollmentDependencies deps;
        deps.startSession = [this]() -> QCoro::Task<void> {
            steps += "start,";
            co_return;
        };
        deps.sessionState = [this] { return session; };
        deps.watchSession = [this](QObject* context, std::function<void()> changed) {
            // Tied to `context`, so the connection ends by itself when that object is destroyed.
            return QObject::connect(&changes, &NotifierBase::changed, context, std::move(changed));
        };
        deps.startEnrollmentInput = [this](QString operationId) -> QCoro::Task<void> {
            steps += "listen:" + operationId.toStdString() + ",";
            co_return;
        };
        deps.closeSession = [this](std::exception_ptr reason) -> QCoro::Task<void> {
            // The two words are kept apart for searching: "close," does not occur inside
            // "close:failed,".
            steps += reason ? "close:failed," : "close,";
            co_return;
        };
        deps.beginEnrollment = [this](QString guestId, QString generation, QString sessionId,
                                   sp::VoiceIdentitySubjectKind subject) -> QCoro::Task<sp::VoiceIdentityEnrollmentOperation> {
            steps += "begin:" + guestId.toStdString() + "@" + sessionId.toStdString() + "/" + generation.toStdString()
                + "/" + std::to_string(subject) + ",";
            sp::VoiceIdentityEnrollmentOperation operation;
            operation.set_operation_id("op-1");
            operation.set_media_session_id("session-1");
            // Read when the enrollment begins, so a test can still change it between building the
            // rig and calling begin().
            operation.set_media_session_generation(operationGeneration);
            co_return operation;
        };
        deps.commitEnrollment = [this](QString inputTurnId, sp::VoiceIdentityEnrollmentOperation) -> QCoro::Task<void> {
            steps += "commit:" + inputTurnId.toStdString() + ",";
            co_return;
        };
        flow = std::make_unique<VoiceEnrollmentFlow>(std::move(deps), subject, guestId);
    }
    // The session outlives the dialog, as the app's does: a flow that goes busy closes it after.
    ~Rig()
    {
        // The flow goes first, while the members its closures use still exist. The close it posts
        // is then delivered here; left in the queue, it would run on a destroyed rig.
        flow.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    }

    void begin()
    {
        flow->setConsentAccepted(true);
        // The rig is passed as an argument and not captured: a parameter is kept in the
        // coroutine's frame, while captures would die with the temporary lambda at the end of this
        // statement. `result` stays empty until start() finishes.
        [](Rig& rig) -> QCoro::Task<void> { rig.result = co_await rig.flow->start(); }(*this);
        QCoreApplication::processEvents();
    }
    void hear(const std::string& turnId)
    {
        // Appended last, since the flow looks at the latest final; only the turn id sets it apart
        // from others.
        session.finalTranscripts.push_back({"session-1", "gen-1", turnId, "你好"});
        emitChange();
    }
    // Counting up makes every call a real change of value; the number itself has no meaning.
    void emitChange() { changes.setState(changes.state() + 1); }

    ScopedFakeClock clock;
    VoiceSessionState session;
    std::string operationGeneration = "gen-1";
    StateHolder<int> changes;
    std::string steps;
    std::optional<bool> result;
    std::unique_ptr<VoiceEnrollmentFlow> flow;
};

TEST(VoiceEnrollmentFlow, StartWaitsForConsentAndCommitsTheNextFinalOnly)
{
    Rig rig(sp::VOICE_IDENTITY_SUBJECT_KIND_GUEST, QStringLiteral("guest-1"));
    EXPECT_FALSE(rig.flow->state().canStart());
    rig.flow->setConsentAccepted(true);
    EXPECT_TRUE(rig.flow->state().canStart());
    rig.flow->setConsentAccepted(false);
    EXPECT_FALSE(rig.flow->state().canStart());

    rig.begin();
    EXPECT_EQ(rig.flow->state().stage, QStringLiteral("listening"));
    EXPECT_TRUE(rig.flow->state().busy);
    EXPECT_FALSE(rig.result);
    rig.emitChange();   // the old final is still the last one: nothing yet
    EXPECT_FALSE(rig.result);

    rig.hear("turn-7");
    QCoreApplication::processEvents();
    ASSERT_TRUE(rig.result);
    EXPECT_TRUE(*rig.result);
    // The session is started before the enrollment begins, listening uses the returned operation
    // id, and the close comes last. turn-old is not committed, and the 2 is the guest subject
    // kind.
    EXPECT_EQ(rig.steps, "start,begin:guest-1@session-1/gen-1/2,listen:op-1,commit:turn-7,close,");
}

TEST(VoiceEnrollmentFlow, FailuresCloseTheSessionWithTheReasonAndAllowARetry)
{
    struct Case {
        const char* name;
        std::string operationGeneration;
        std::function<void(Rig&)> act;
    };
    const Case cases[] = {
        {"no final within 30 s", "gen-1", [](Rig& rig) {
             // Stops one millisecond short to show that the flow still waits there, then steps
             // onto the limit itself, where it has to give up.
             rig.clock.advance(VoiceEnrollmentFlow::kFinalTranscriptLimitMs - 1);
             EXPECT_FALSE(rig.result);
             rig.clock.advance(1);
         }},
        {"the session failed while listening", "gen-1", [](Rig& rig) {
             rig.session.error = std::make_exception_ptr(std::runtime_error("gone"));
             rig.emitChange();
         }},
        {"a turn of another generation than the operation's", "gen-2", [](Rig& rig) { rig.hear("turn-1"); }},
    };
    // In the last case the turn belongs to gen-1, like the session, but the operation answers with
    // gen-2, so the turn must not be committed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        rig.operationGeneration = c.operationGeneration;
        rig.begin();
        c.act(rig);
        QCoreApplication::processEvents();
        ASSERT_TRUE(rig.result);
        EXPECT_FALSE(*rig.result);
        // Searches instead of comparing the whole string, as only the manner of closing and the
        // absence of a commit matter here.
        EXPECT_NE(rig.steps.find("close:failed,"), std::string::npos) << rig.steps;
        EXPECT_EQ(rig.steps.find("commit"), std::string::npos);
        const VoiceEnrollmentState& state = rig.flow->state();
        EXPECT_FALSE(state.busy);
        EXPECT_TRUE(state.failureShown);
        EXPECT_EQ(state.stage, QStringLiteral("failed"));
        EXPECT_TRUE(state.canStart());   // the consent stays ticked
    }
}

TEST(VoiceEnrollmentFlow, ADialogClosedWhileBusyClosesTheSession)
{
    Rig rig;
    rig.begin();
    ASSERT_TRUE(rig.flow->state().busy);
    rig.flow.reset();
    // Not inside the teardown: the session tells its watchers, which may be going with the dialog.
    EXPECT_EQ(rig.steps.find("close,"), std::string::npos) << rig.steps;
    QCoreApplication::processEvents();
    EXPECT_NE(rig.steps.find("close,"), std::string::npos) << rig.steps;
    // The wait for the final turn runs on past the dialog and ends at its limit, doing nothing more.
    const std::string closed = rig.steps;
    // Had the abandoned wait still acted at its limit, another entry such as "close:failed," would
    // follow in `steps`.
    rig.clock.advance(VoiceEnrollmentFlow::kFinalTranscriptLimitMs);
    QCoreApplication::processEvents();
    EXPECT_EQ(rig.steps, closed);
}

} // namespace
} // namespace tolvane
