// The cloud steps of the voice turns: the node agent binds a run to each committed audio input;
// the controller follows that run in the chat and the cloud model's output buffer.

#include "features/voice/state/turns/voice_turn_controller.h"

#include "core/async/guarded_launch.h"

#include <QPointer>

namespace tolvane {

namespace sp = brivanta::facade::speech;

namespace {

// Kept out of coroutine bodies (GCC 12 mis-compiles string literals there).
std::exception_ptr cloudReceiptMismatch()
{
    return std::make_exception_ptr(StateError(QStringLiteral("云音频 Run 观察回执身份不一致")));
}

} // namespace

// Bindings can come again with later session states, so cloudRunsByInput_ remembers them. Example:
// input t1 with run r1 queues one observation; t1 with r1 again does nothing; t1 with r2 ends the
// conversation as failed.
void VoiceTurnController::acceptCloudRun(const CloudVoiceRunBinding& binding)
{
    const VoiceConversationIdentity& conversation = *state().conversation;
    if (binding.sessionId != conversation.sessionId || binding.sessionGeneration != conversation.sessionGeneration) {
        return;
    }
    const VoiceInputIdentity input{binding.sessionId, binding.sessionGeneration, binding.inputTurnId};
    if (const auto known = cloudRunsByInput_.find(input); known != cloudRunsByInput_.end()) {
        if (known->second != binding.runId) {
            fail(QStringLiteral("同一云音频回合关联了不同 Run"));
        }
        return;
    }
    cloudRunsByInput_.emplace(input, binding.runId);
    if (!startSubmitting(input)) {
        return;
    }
    // Read after startSubmitting, which raises epoch_ when the input is new; an earlier copy would
    // make the queued work stale at once.
    const std::uint64_t epoch = epoch_;
    CloudVoiceTurnCommand command{conversation, input, binding.runId};
    queueTurnWork(epoch, [command = std::move(command), epoch](VoiceTurnController& controller) {
        return controller.observeCloudTurn(command, epoch);
    });
}

QCoro::Task<void> VoiceTurnController::observeCloudTurn(CloudVoiceTurnCommand command, std::uint64_t epoch)
{
    QPointer<VoiceTurnController> self(this);
    auto releases = releaseQueue_;
    // Releases already queued, such as the previous turn's, finish before this run is observed.
    // The local pointer keeps the queue alive if the controller goes away meanwhile.
    co_await releases->drain();
    if (!self || !current(epoch) || !deps_.observeCloud) {
        co_return;
    }
    auto observing = deps_.observeCloud(command);
    VoiceRunReceipt receipt = co_await std::move(observing);
    const bool genuine = receipt.runId == command.runId && receipt.binding.origin == RunInputOrigin::nativeAudio
        && command.input.matches(receipt.binding);
    // A receipt that came too late or names another run is not adopted, so its release has to run
    // here. The turn is checked again after that wait: a turn still current raises the mismatch,
    // which queueTurnWork turns into a failure.
    if (!self || !current(epoch) || !genuine) {
        auto releasing = releaseWithin(receipt.release);
        co_await std::move(releasing);
        if (self && current(epoch)) {
            std::rethrow_exception(cloudReceiptMismatch());
        }
        co_return;
    }
    adopt(std::move(receipt), epoch);
}

void VoiceTurnController::acceptCloudOutput(const VoiceSessionState& session)
{
    const VoiceTurnState& now = state();
    const auto& output = session.cloud.output;
    // Output is matched by run and input, so an event that arrives before the run id is known is
    // dropped here; adopt offers the last session state again to catch it. While interrupting, a
    // late start must not bring back speaking.
    if (!output || now.phase == VoiceTurnPhase::interrupting || now.runId.empty() || !now.input
        || output->run_id() != now.runId || output->input_turn_id() != now.input->inputTurnId) {
        return;
    }
    switch (output->state()) {
    case sp::VOICE_CLOUD_OUTPUT_BUFFER_STATE_STARTED:
        showOutputStarted(output->output_turn_id());
        return;
    case sp::VOICE_CLOUD_OUTPUT_BUFFER_STATE_DRAINED:
    case sp::VOICE_CLOUD_OUTPUT_BUFFER_STATE_CLEARED:
        showOutputEnded(output->output_turn_id());
        return;
    default:
        return;
    }
}

} // namespace tolvane
