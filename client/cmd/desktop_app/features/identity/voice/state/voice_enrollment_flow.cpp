/*
 * Runs one voice enrollment from consent to saved template and publishes its stage to watchers.
 * start() guards against a second run and handles every failure of attempt(), which does the work
 * in a fixed order: open the session, begin the operation, watch for a transcript, start the
 * input, commit, close. The flow can be destroyed during any wait, so both coroutines hold a
 * guarded pointer to it and test that before touching members.
 */
#include "features/identity/voice/state/voice_enrollment_flow.h"

#include "core/async/after_teardown.h"
#include "core/async/guarded_launch.h"
#include "core/async/one_shot.h"
#include "core/async/timeout_error.h"
#include "core/async/with_timeout.h"
#include "core/log/tagged_logger.h"
#include "core/utils/app_errors.h"

#include <QPointer>

namespace tolvane {

namespace sp = brivanta::facade::speech;

namespace {

const TaggedLogger& log()
{
    static const TaggedLogger logger(QStringLiteral("VoiceEnrollment"));
    return logger;
}

// Kept out of coroutine bodies (GCC 12 mis-compiles string literals there).
[[noreturn]] void throwNoSession() { throw StateError(QStringLiteral("Node 未创建声纹采集会话")); }
[[noreturn]] void throwTimedOut() { throw StateError(QStringLiteral("等待声纹录入超时")); }
[[noreturn]] void throwTurnMismatch() { throw StateError(QStringLiteral("声纹 input turn 与录入 operation 不一致")); }
void logFailure(std::exception_ptr error) { log().w(QStringLiteral("声纹录入失败"), {.error = error}); }
QString stageOf(const char* stage) { return QString::fromLatin1(stage); }

} // namespace

VoiceEnrollmentFlow::VoiceEnrollmentFlow(VoiceEnrollmentDependencies dependencies, sp::VoiceIdentitySubjectKind subject,
    QString guestId)
    : deps_(std::move(dependencies)), subject_(subject), guestId_(std::move(guestId))
{
}

// The close function is copied into the deferred call because the flow no longer exists when it
// runs.
VoiceEnrollmentFlow::~VoiceEnrollmentFlow()
{
    QObject::disconnect(watch_);
    // Closed after the teardown: the session tells its watchers, which may sit in the very window
    // that is being taken down with this flow's dialog.
    if (state().busy && deps_.closeSession) {
        afterTeardown([close = deps_.closeSession] { launchGuarded(close(nullptr)); });
    }
}

// Changes a copy and sets it in one go, so watchers see the new fields together: busy never shows
// without its stage.
void VoiceEnrollmentFlow::update(const std::function<void(VoiceEnrollmentState&)>& change)
{
    VoiceEnrollmentState next = state();
    change(next);
    setState(std::move(next));
}

void VoiceEnrollmentFlow::setConsentAccepted(bool accepted)
{
    // Consent can't be withdrawn or given in the middle of an attempt.
    if (state().busy) {
        return;
    }
    update([accepted](VoiceEnrollmentState& s) { s.consentAccepted = accepted; });
}

QCoro::Task<bool> VoiceEnrollmentFlow::start()
{
    if (!state().canStart()) {
        co_return false;
    }
    QPointer<VoiceEnrollmentFlow> self(this);
    // busy is set before the first wait, so a second start() fails canStart() and returns false at
    // once.
    update([](VoiceEnrollmentState& s) {
        s.busy = true;
        s.failureShown = false;
        s.stage = stageOf("connecting");
    });
    std::exception_ptr failure;
    bool saved = false;
    try {
        auto attempting = attempt();
        saved = co_await std::move(attempting);
    } catch (...) {
        // C++ allows no co_await inside a catch block, so the error is kept and the session is
        // closed with it further down.
        failure = std::current_exception();
    }
    if (!self) {
        co_return false;   // gone: its destructor closed the session
    }
    QObject::disconnect(watch_);
    if (!failure) {
        // busy stays set after a success, so canStart() remains false and one flow saves at most
        // one template.
        co_return saved;
    }
    logFailure(failure);
    // A local copy, since the flow and its dependencies may be destroyed while the session is
    // closing.
    auto close = deps_.closeSession;
    auto closing = close(failure);
    co_await std::move(closing);
    if (self) {
        update([](VoiceEnrollmentState& s) {
            // Consent is left as it was, so the user can start again straight after a failure.
            s.busy = false;
            s.failureShown = true;
            s.stage = stageOf("failed");
        });
    }
    co_return false;
}

QCoro::Task<bool> VoiceEnrollmentFlow::attempt()
{
    QPointer<VoiceEnrollmentFlow> self(this);
    auto heard = std::make_shared<OneShot<VoiceFinalTranscript>>();
    // Everything the attempt needs after a wait, so that it can finish once the dialog is gone.
    const VoiceEnrollmentDependencies deps = deps_;
    const QString guestId = guestId_;
    const sp::VoiceIdentitySubjectKind subject = subject_;

    auto starting = deps.startSession();
    co_await std::move(starting);
    const VoiceSessionState started = deps.sessionState();
    if (!started.snapshot) {
        throwNoSession();
    }
    auto beginning = deps.beginEnrollment(guestId, QString::fromStdString(started.snapshot->session_generation()),
        QString::fromStdString(started.snapshot->session_id()), subject);
    const VoiceEnrollmentDependencies::Operation operation = co_await std::move(beginning);
    // Without the flow there is no watch_ to set and no stage to show, so the attempt ends before
    // any input is started.
    if (!self) {
        co_return false;
    }
    update([](VoiceEnrollmentState& s) { s.stage = stageOf("listening"); });
    // Only a final that arrives from now on is the enrolled turn.
    auto seen = std::make_shared<std::size_t>(deps.sessionState().finalTranscripts.size());
    // The watch is in place before the input starts, or a quick transcript could be missed. With
    // two finals already in the session `seen` is 2: a change that still shows two is ignored, and
    // a third completes the wait. Both `heard` and `seen` are shared, so the callback stays valid
    // beyond this coroutine.
    watch_ = deps.watchSession(this, [heard, seen, read = deps.sessionState] {
        const VoiceSessionState now = read();
        if (now.error) {
            heard->fail(now.error);
        } else if (now.finalTranscripts.size() > *seen) {
            heard->complete(now.finalTranscripts.back());
        }
        *seen = now.finalTranscripts.size();
    });

    auto listening = deps.startEnrollmentInput(QString::fromStdString(operation.operation_id()));
    co_await std::move(listening);
    std::optional<VoiceFinalTranscript> final;
    try {
        // Waits at most 30 seconds; only the timeout is reworded, and a session error reaches
        // start() unchanged.
        auto waiting = withTimeout(heard, kFinalTranscriptLimitMs);
        final = co_await std::move(waiting);
    } catch (const TimeoutError&) {
        throwTimedOut();
    }
    // The operation is bound to one session and generation. If the session was restarted in
    // between, the id may match while the generation differs, and the turn is refused before it
    // can be committed.
    if (final->sessionId != operation.media_session_id()
        || final->sessionGeneration != operation.media_session_generation()) {
        throwTurnMismatch();
    }
    // A turn that was heard is still committed when the flow has gone; only the stage display is
    // skipped.
    if (self) {
        update([](VoiceEnrollmentState& s) { s.stage = stageOf("saving"); });
    }
    auto committing = deps.commitEnrollment(QString::fromStdString(final->inputTurnId), operation);
    co_await std::move(committing);
    // Closed only after the commit has succeeded; if the commit throws, start() closes the session
    // with that error as the reason.
    auto closing = deps.closeSession(nullptr);
    co_await std::move(closing);
    co_return bool(self);
}

} // namespace tolvane
