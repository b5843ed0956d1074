#pragma once

// The view the root app puts around every routed screen: keeps a wake-word session open while
// the assistant may run (GlobalSpeechWakeSync) and starts a conversation when the wake word is
// heard (GlobalSpeechWakeStart). A pass runs after the first frame, on every application state
// change and at quit, when `enabled` changes and whenever the owner calls requestSync() (the
// activation, the routing scope, speech input becoming idle, a conversation ending).
//
// Its status strip (GlobalSpeechStatus) stands above the routed screen, which gives it room. What
// runs in the background says its failure there once: a pass that fails again for the cause
// shown, as its retries do, says nothing new, and a failure the user closed stays closed until
// another cause comes or listening starts. Such a failure is not published as a toast (a wake's,
// a conversation's or a card action's still is), and nothing here moves the keyboard focus.
//
//   auto* listener = new GlobalSpeechWakeListener(routedScreen, std::move(deps));
//   listener->setWakeEnabled(storageReady && signedIn);

#include "features/voice/presentation/wake/app_lifecycle.h"
#include "features/voice/presentation/wake/global_speech_wake_start.h"
#include "features/voice/presentation/wake/global_speech_wake_sync.h"

#include "features/voice/presentation/wake/global_speech_card_actions.h"

#include "features/voice/state/turns/voice_turn_state.h"

#include <QWidget>

#include <optional>

namespace tolvane {

class GlobalSpeechStatus;

struct GlobalSpeechWakeListenerDependencies {
    // viewEnabled, handlingWake, onWakeDetected and publishError are filled in by the listener.
    GlobalSpeechWakeSyncDependencies sync;
    // finished, showTranscribing and publishError are filled in by the listener.
    GlobalSpeechWakeStartDependencies start;
    // Failures of a wake, its conversation or a card action (`answerGenerated`: the answer was
    // produced but not spoken); the listener also keeps the error shown. A pass's failures are
    // shown on the strip only.
    std::function<void(std::exception_ptr, bool answerGenerated)> publishError;
    // The card's actions.
    std::function<void()> openSettings;
    std::function<QCoro::Task<void>()> cancelRun;
    std::function<QCoro::Task<void>()> stopPlayback;
};

class GlobalSpeechWakeListener : public QWidget {
    Q_OBJECT
public:
    GlobalSpeechWakeListener(QWidget* child, GlobalSpeechWakeListenerDependencies dependencies,
        QWidget* parent = nullptr);

    // True once the data root is ready and the user is signed in.
    void setWakeEnabled(bool enabled);
    void requestSync();
    void setLifecycle(AppLifecycle state);

    AppLifecycle lifecycle() const { return lifecycle_; }
    GlobalSpeechWakeSync& sync() const { return *sync_; }
    GlobalSpeechWakeStart& wakeStart() const { return *start_; }
    GlobalSpeechStatus* statusCard() const { return card_; }
    void trigger(GlobalSpeechAction action);
    // The turn controller changed: a new error is shown, otherwise the turn phase becomes the
    // card's; a conversation that is over stops speech input and resumes wake-word listening.
    void turnChanged(const VoiceTurnState& previous, const VoiceTurnState& next);
    // The routing scope changed (`differs`: to another value); a conversation started for the
    // old scope ends with "当前账户或 Space 范围已切换".
    void routingScopeChanged(bool differs);
    // The activation changed; with another profile scope or the assistant off, a conversation ends
    // with "语音助手已关闭或当前账户已切换" and no retry of a failed pass stays armed.
    void activationChanged(bool scopeDiffers, bool enabled);

protected:
    // Tab from the strip's last button (or Shift+Tab from its first) goes on into the routed
    // screen's own walk.
    bool focusNextPrevChild(bool next) override;

private:
    // A sync pass, which runs in the background; or what the user set going: a wake, its
    // conversation, a card action.
    enum class FailureOrigin { pass, user };
    void showFailure(std::exception_ptr error, bool answerGenerated, FailureOrigin origin);
    void dismissFailure();
    // Ends a bound conversation with the reason (shown and logged as its failure) and stops speech
    // input, so nothing keeps running for an account, space or assistant that is no longer current.
    void invalidateAuthority(const QString& reason);
    void refreshCard();
    void runControl(std::function<QCoro::Task<void>()> control, bool answerGenerated);
    QCoro::Task<void> control(std::function<QCoro::Task<void>()> control, bool answerGenerated);

    bool enabled_ = false;
    AppLifecycle lifecycle_ = AppLifecycle::resumed;
    // Taken from the start's dependencies before they move into it.
    std::function<bool()> conversationBound_;
    std::function<void(std::exception_ptr)> endConversationWith_;
    GlobalSpeechWakeStart* start_;
    GlobalSpeechWakeSync* sync_;
    GlobalSpeechStatus* card_;
    std::function<void(std::exception_ptr, bool)> publish_;
    std::function<void()> openSettings_;
    std::function<QCoro::Task<void>()> cancelRun_;
    std::function<QCoro::Task<void>()> stopPlayback_;
    std::function<void()> endConversation_;
    std::function<QCoro::Task<void>()> stopSpeech_;
    bool needsConfiguration_ = false;
    bool controlPending_ = false;
    // What the failure shown is about (its text's key, else its message), in no language.
    QString shownCause_;
    // The cause of a failure the user closed.
    std::optional<QString> dismissedCause_;
};

} // namespace tolvane
