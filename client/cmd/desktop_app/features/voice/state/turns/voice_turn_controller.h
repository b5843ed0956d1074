#pragma once

// Turns a bound voice session into chat runs: every new final transcript becomes exactly one run
// (local mode), the run is followed to its end, the spoken answer's output events move the turn to
// speaking and back, an interruption (barge-in) lets the run go, and a silence that the node agent
// observes while nothing is pending ends the conversation. In cloud mode the node agent starts the
// runs itself: the controller follows the run it bound to each committed input and the cloud
// model's output buffer instead. The session state is offered again on
// every change, so every step is idempotent; work started under an older epoch publishes nothing.
//
//   VoiceTurnController turns(deps);
//   turns.bind(conversation, voice.state());          // throws StateError when it cannot
//   connect(&voice, &NotifierBase::changed, ... [&] { turns.accept(voice.state()); });
//   co_await turns.end();                             // stopped

#include "features/voice/domain/async/serial_chain.h"
#include "features/voice/state/turns/voice_turn_state.h"

#include "core/state/notifier.h"

#include <QCoro/QCoroTask>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>

namespace tolvane {

struct VoiceTurnDependencies {
    std::function<QCoro::Task<VoiceRunReceipt>(VoiceTurnCommand)> submit;
    // Follows in the chat a run the node agent started for a cloud input turn.
    std::function<QCoro::Task<VoiceRunReceipt>(CloudVoiceTurnCommand)> observeCloud;
    std::function<bool(const VoiceConversationIdentity&)> isOwner;
    std::function<QCoro::Task<void>()> closeSession;
};

class VoiceTurnController : public Notifier<VoiceTurnState> {
public:
    static constexpr std::size_t kMaxTurns = 1024;
    static constexpr qint64 kReleaseLimitMs = 3'000;

    explicit VoiceTurnController(VoiceTurnDependencies dependencies);

    void bind(const VoiceConversationIdentity& conversation, const VoiceSessionState& session);
    void accept(const VoiceSessionState& session);
    // Unbinds: stopped without an error, failed with one. Waits at most 3 s for the queues.
    QCoro::Task<void> end(std::exception_ptr error = nullptr);
    void dispose();

private:
    bool current(std::uint64_t epoch) const;
    void publish(VoiceTurnState::Change change);
    void fail(std::exception_ptr error);
    void fail(const QString& message);

    void acceptTurn(const brivanta::facade::speech::VoiceRealtimeTurnEvent& turn);
    void considerInactivity(const VoiceSessionState& session);
    // Local mode (voice_turn_local.cpp).
    void acceptFinal(const VoiceFinalTranscript& final);
    void acceptOutput(const VoiceSessionState& session);
    QCoro::Task<void> submitTurn(VoiceTurnCommand command, std::uint64_t epoch);
    // Cloud mode (voice_turn_cloud.cpp).
    void acceptCloudRun(const CloudVoiceRunBinding& binding);
    void acceptCloudOutput(const VoiceSessionState& session);
    QCoro::Task<void> observeCloudTurn(CloudVoiceTurnCommand command, std::uint64_t epoch);
    void advanceTo(const VoiceInputIdentity& input);
    // Moves on to `input` (when it is not already the current one) and shows it submitting;
    // false, and nothing done, when that input has finished before.
    bool startSubmitting(const VoiceInputIdentity& input);
    // The current run's spoken answer started, unless its end was already taken.
    void showOutputStarted(const std::string& outputTurnId);
    // Its end: waiting for input again, once per output turn.
    void showOutputEnded(const std::string& outputTurnId, std::exception_ptr error = nullptr);
    void releaseReceipt();

    // Runs a turn's work after the turns queued before it; a failure fails the turn while it is
    // still current.
    void queueTurnWork(std::uint64_t epoch, std::function<QCoro::Task<void>(VoiceTurnController&)> work);
    void adopt(VoiceRunReceipt receipt, std::uint64_t epoch);
    // Takes the run's outcome while the turn is still current.
    void followOutcome(MessageSendOutcome ended, std::uint64_t epoch);
    QCoro::Task<void> closeForSilence(std::uint64_t epoch);
    void releaseLater(VoiceRunReceipt receipt);
    // Best effort and bounded: a release that fails or hangs only costs the wait.
    static QCoro::Task<void> releaseWithin(std::function<QCoro::Task<void>()> release);

    VoiceTurnDependencies deps_;
    std::map<VoiceInputIdentity, QString> finals_;
    std::set<VoiceInputIdentity> finished_;
    std::map<VoiceInputIdentity, std::string> cloudRunsByInput_;
    std::optional<VoiceRunReceipt> receipt_;
    std::optional<VoiceSessionState> lastSessionState_;
    std::shared_ptr<SerialChain> submitQueue_ = std::make_shared<SerialChain>();
    std::shared_ptr<SerialChain> releaseQueue_ = std::make_shared<SerialChain>();
    std::uint64_t epoch_ = 0;
    std::int64_t handledInactivitySequence_ = 0;
    bool outputFinished_ = false;
    bool disposed_ = false;
};

} // namespace tolvane
