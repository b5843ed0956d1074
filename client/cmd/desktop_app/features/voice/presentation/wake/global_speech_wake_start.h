#pragma once

// What the wake listener does once the wake word is heard: checks the account and space, picks
// the voice model, opens the voice-interaction project in the chat, ends the wake-word session and
// starts a local conversation within 30 s, or a cloud one when a cloud model is chosen (its consent
// is asked only while the owner is unchanged). After every wait the owner (routing scope, profile and
// signed-in user) must be unchanged. One detection at a time; a failure is published, the
// conversation is ended with it and speech input stops.
//
//   GlobalSpeechWakeStart start(deps);
//   speech.startWakeWordListening([&] { start.handleDetected(); });

#include "features/voice/state/speech/speech_session_target.h"

#include "core/utils/app_errors.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

#include <exception>
#include <functional>
#include <optional>

namespace tolvane {

// No LLM model is configured for voice; the card then offers to open the settings.
class VoiceConfigurationRequired : public StateError {
public:
    VoiceConfigurationRequired() : StateError(QStringLiteral("voice LLM model is not configured")) {}
};

// Who the conversation is for; compared after every wait.
struct GlobalSpeechWakeOwner {
    QString routingScope;   // serialised routing scope
    QString profileScope;   // profile id and generation
    QString userId;
    QString spaceId;
    bool operator==(const GlobalSpeechWakeOwner&) const = default;
};

struct GlobalSpeechWakeProject {
    QString projectId;
    QString threadId;
};

// The cloud speech-to-speech model chosen for this run of the app.
struct GlobalSpeechCloudTarget {
    QString providerId;
    QString modelId;
};

struct GlobalSpeechWakeConversation {
    GlobalSpeechWakeOwner owner;
    GlobalSpeechWakeProject project;
    QString sessionId;
    QString sessionGeneration;
    QString providerId;
};

struct GlobalSpeechWakeStartDependencies {
    std::function<bool()> conversationBound;
    // Signed in with a user id, a routing scope and a profile scope, the assistant on for that
    // profile; none otherwise.
    std::function<std::optional<GlobalSpeechWakeOwner>()> currentOwner;
    // The chosen cloud target; none for the local chain.
    std::function<std::optional<GlobalSpeechCloudTarget>()> cloudTarget;
    // The voice LLM's provider id for the scope; empty when none is configured.
    std::function<QCoro::Task<QString>()> chooseVoiceProvider;
    std::function<QCoro::Task<GlobalSpeechWakeProject>(QString providerId, QString spaceId)> resolveProject;
    // Makes the project the chat's current one and opens the chat.
    std::function<void(const GlobalSpeechWakeProject&)> openProject;
    std::function<QCoro::Task<void>()> stopSpeech;   // with the transcript cleared
    std::function<void()> showTranscribing;
    // A local conversation on the owner's space and the voice project's thread.
    std::function<QCoro::Task<void>(const SpeechSessionTarget&)> startTranscription;
    // Starts the cloud session; `ownerCheck` throws when the owner changed and runs before the
    // user is asked to consent. False when the user declined: no conversation, and no failure.
    std::function<QCoro::Task<bool>(const GlobalSpeechWakeProject&, const GlobalSpeechCloudTarget&,
        std::function<void()> ownerCheck)>
        startCloud;
    // The user id of a ready session snapshot with its ids; none when not ready.
    std::function<std::optional<GlobalSpeechWakeConversation>()> confirmedSession;
    std::function<void(const GlobalSpeechWakeConversation&)> bind;
    std::function<void(std::exception_ptr)> publishError;
    std::function<void(std::exception_ptr)> endConversation;
    // Runs when handling ends and no conversation is bound: the listener's sync pass.
    std::function<void()> finished;
};

class GlobalSpeechWakeStart : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kLocalStartLimitMs = 30'000;

    explicit GlobalSpeechWakeStart(GlobalSpeechWakeStartDependencies dependencies, QObject* parent = nullptr);

    // Handles the detection on a later loop turn; ignored while one is handled or a conversation is bound.
    void handleDetected();
    bool handling() const { return handling_; }

private:
    QCoro::Task<void> run();
    QCoro::Task<void> start();
    void checkOwner(const GlobalSpeechWakeOwner& owner) const;

    GlobalSpeechWakeStartDependencies deps_;
    bool handling_ = false;
};

} // namespace tolvane
