/*
 * Runs the wake-word sync pass as a coroutine that reads its conditions through injected
 * callbacks, then either moves toward listening or ends the conversation and stops speech. The
 * setters just store inputs; requestSync() makes them take effect, and setPhase() reports the
 * outcome through changed(). syncing_ and syncAgain_ keep passes from overlapping. Inputs can
 * change and this object can be destroyed during an await, so the pass checks a QPointer and
 * rereads its conditions after suspending.
 */
#include "features/voice/presentation/wake/global_speech_wake_sync.h"

#include "core/async/clock.h"
#include "core/async/guarded_launch.h"
#include "core/i18n/tr.h"
#include "core/log/tagged_logger.h"

#include <QMetaObject>
#include <QPointer>

namespace tolvane {

namespace {

const TaggedLogger& wakeSyncLog()
{
    static const TaggedLogger logger(QStringLiteral("GlobalSpeechWake"));
    return logger;
}

// Kept out of coroutine bodies (GCC 12 mis-compiles string literals there).
QString listeningText() { return tolvane::tr(QStringLiteral("llm.voice.status.listening"), QStringLiteral("正在等待唤醒词")); }
QString stoppedText() { return tolvane::tr(QStringLiteral("llm.voice.status.stopped"), QStringLiteral("语音助手已停止")); }
void logWakeSyncFailure(std::exception_ptr error)
{
    wakeSyncLog().w(QStringLiteral("全局语音唤醒初始化失败，稍后重试"), {.error = error});
}

} // namespace

GlobalSpeechWakeSync::GlobalSpeechWakeSync(GlobalSpeechWakeSyncDependencies dependencies, QObject* parent)
    : QObject(parent)
    , deps_(std::move(dependencies))
{
}

void GlobalSpeechWakeSync::setForeground(bool foreground)
{
    foreground_ = foreground;
}

void GlobalSpeechWakeSync::setStoppedByUser(bool stopped)
{
    stoppedByUser_ = stopped;
}

void GlobalSpeechWakeSync::setPhase(GlobalSpeechPhase phase, QString message)
{
    // Passes that end in the same phase and text emit nothing, so observers are not woken by
    // repeated syncs.
    if (phase == phase_ && message == message_) {
        return;
    }
    phase_ = phase;
    message_ = std::move(message);
    emit changed();
}

bool GlobalSpeechWakeSync::listeningAllowed() const
{
    return deps_.viewEnabled() && deps_.assistantEnabled() && foreground_ && !stoppedByUser_;
}

void GlobalSpeechWakeSync::requestSync()
{
    if (syncing_) {
        // Requests during a pass collapse into one flag: three of them still cause a single
        // further pass.
        syncAgain_ = true;
        return;
    }
    launchGuarded(sync());
}

QCoro::Task<void> GlobalSpeechWakeSync::sync()
{
    QPointer<GlobalSpeechWakeSync> self(this);
    syncing_ = true;
    // Cleared at the start, so a request that arrives during an await is still recorded when the
    // flag is read at the end.
    syncAgain_ = false;
    retry_.cancel();
    try {
        auto asking = deps_.voiceConsentAccepted();
        const bool consent = co_await std::move(asking);
        if (!self) {
            co_return;
        }
        const bool wanted = consent && deps_.hasRoutingScope() && listeningAllowed();
        if (wanted) {
            // While a wake is being handled or a conversation is bound, the pass leaves speech and
            // the shown phase alone.
            if (!deps_.handlingWake() && !deps_.conversationBound()) {
                deps_.loadSettings();
                if (listeningAllowed() && deps_.wakeEnabled()) {
                    auto initializing = deps_.initializeSpeech();
                    co_await std::move(initializing);
                    if (!self) {
                        co_return;
                    }
                    // The app may have gone to the background, or the user may have stopped the
                    // assistant, while initialization was awaited.
                    if (listeningAllowed()) {
                        if (deps_.speechIdle()) {
                            auto starting = deps_.startWakeWordListening(deps_.onWakeDetected);
                            co_await std::move(starting);
                            if (!self) {
                                co_return;
                            }
                        }
                        if (!errorVisible_) {
                            setPhase(GlobalSpeechPhase::listening, listeningText());
                        }
                    }
                }
            }
        } else {
            deps_.endConversation();
            auto stopping = deps_.stopSpeech();
            co_await std::move(stopping);
            if (!self) {
                co_return;
            }
            if (stoppedByUser_) {
                setPhase(GlobalSpeechPhase::stopped, stoppedText());
            } else {
                setPhase(GlobalSpeechPhase::hidden, QString());
            }
        }
    } catch (...) {
        const std::exception_ptr failure = std::current_exception();
        if (!self) {
            co_return;
        }
        if (deps_.publishError) {
            deps_.publishError(failure);
        }
        logWakeSyncFailure(failure);
        // Foreground and the user's stop are not consulted here; a retry that finds them against
        // listening takes the stopping branch.
        if (deps_.viewEnabled() && deps_.assistantEnabled()) {
            retry_ = clock().singleShot(kRetryMs, this, [this] { requestSync(); });
        }
    }
    syncing_ = false;
    if (syncAgain_) {
        // Queued, so the next pass starts after this coroutine has finished; it also cancels a
        // retry armed by the failure above.
        QMetaObject::invokeMethod(this, [this] { requestSync(); }, Qt::QueuedConnection);
    }
}

} // namespace tolvane
