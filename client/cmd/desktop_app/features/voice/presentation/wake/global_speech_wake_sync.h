#pragma once

// The wake listener's sync pass: decides whether the app should be listening for the wake word
// and brings speech input into that state. One pass at a time (a request during a pass runs it
// once more afterwards); a failed pass is tried again after 10 s while the assistant may run.
//
//   GlobalSpeechWakeSync sync(deps);
//   sync.setForeground(false);    // then a pass, as after every change of an input
//   sync.requestSync();

#include "core/async/timer.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

#include <exception>
#include <functional>

namespace tolvane {

enum class GlobalSpeechPhase { hidden, listening, transcribing, executing, speaking, restoring, stopped, error };

enum class SpeechInputIdleness { idle, busy };

struct GlobalSpeechWakeSyncDependencies {
    std::function<QCoro::Task<bool>()> voiceConsentAccepted;
    std::function<bool()> viewEnabled;          // data root ready and signed in
    std::function<bool()> hasRoutingScope;
    std::function<bool()> assistantEnabled;
    std::function<bool()> wakeEnabled;
    std::function<bool()> conversationBound;    // the turn controller carries a conversation
    std::function<bool()> handlingWake;
    std::function<void()> loadSettings;
    std::function<QCoro::Task<void>()> initializeSpeech;
    std::function<bool()> speechIdle;
    std::function<QCoro::Task<void>(std::function<void()> onDetected)> startWakeWordListening;
    std::function<void()> onWakeDetected;
    std::function<void()> endConversation;
    std::function<QCoro::Task<void>()> stopSpeech;   // with the transcript cleared
    std::function<void(std::exception_ptr)> publishError;
};

class GlobalSpeechWakeSync : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kRetryMs = 10'000;

    explicit GlobalSpeechWakeSync(GlobalSpeechWakeSyncDependencies dependencies, QObject* parent = nullptr);

    void requestSync();
    // The inputs the listener keeps; the caller runs a pass after changing them.
    void setForeground(bool foreground);
    void setStoppedByUser(bool stopped);
    void setErrorVisible(bool visible) { errorVisible_ = visible; }
    // What the card shows, set by the listener for failures and the card's actions.
    void showPhase(GlobalSpeechPhase phase, QString message) { setPhase(phase, std::move(message)); }
    bool stoppedByUser() const { return stoppedByUser_; }

    GlobalSpeechPhase phase() const { return phase_; }
    const QString& message() const { return message_; }
    bool retryPending() const { return retry_.isActive(); }
    void cancelRetry() { retry_.cancel(); }
    bool syncing() const { return syncing_; }

signals:
    void changed();

private:
    bool listeningAllowed() const;
    QCoro::Task<void> sync();
    void setPhase(GlobalSpeechPhase phase, QString message);

    GlobalSpeechWakeSyncDependencies deps_;
    GlobalSpeechPhase phase_ = GlobalSpeechPhase::hidden;
    QString message_;
    bool foreground_ = true;
    bool stoppedByUser_ = false;
    bool errorVisible_ = false;
    bool syncing_ = false;
    bool syncAgain_ = false;
    Timer retry_;
};

} // namespace tolvane
