/*
 * Both coroutines suspend at a question or a controller call and test a QPointer to the flow on
 * resuming, so a flow destroyed meanwhile ends the sequence without an error. The consent answer
 * gates the controller's start; the confirmation gates its stop, whose result in turn gates the
 * summary question.
 */
#include "features/meeting/state/recording/recording_flow.h"

#include "features/meeting/state/recording/recording_controller_provider.h"

#include "core/feedback/app_feedback_notifier.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/privacy/audio/audio_consent_service.h"
#include "core/state/provider_container.h"

#include <QPointer>

namespace tolvane {

RecordingFlow::RecordingFlow(ProviderContainer& scope, RecordingQuestions questions, std::function<void()> onSummaryRequested,
    QObject* parent)
    : QObject(parent), scope_(scope), questions_(std::move(questions)), onSummaryRequested_(std::move(onSummaryRequested))
{
}

QCoro::Task<void> RecordingFlow::start(QString meetingId)
{
    QPointer self(this);
    // Taken before the first suspension, so later steps need not read scope_ through a flow that
    // may be gone.
    ProviderContainer* scope = &scope_;
    // Held for the question: the service may be replaced in the scope meanwhile.
    const std::shared_ptr<AudioConsentService> consent = scope->read(audioConsentProvider);
    const bool accepted = co_await questions_.consent(*consent);
    if (!accepted || !self)
        co_return;
    const std::optional<QString> refusal = co_await scope->read(recordingControllerProvider)->startRecording(meetingId);
    if (refusal && self)
        scope->read(appFeedbackProvider).error(*refusal);
}

QCoro::Task<void> RecordingFlow::stop()
{
    QPointer self(this);
    ProviderContainer* scope = &scope_;
    const std::optional<bool> confirmed = co_await questions_.confirmStop();
    // An empty optional compares unequal to true, so a dismissed question ends here just as a no
    // does.
    if (confirmed != true || !self)
        co_return;
    const bool stopped = co_await scope->read(recordingControllerProvider)->stopRecording();
    if (!stopped || !self)
        co_return;
    const std::optional<bool> summarise = co_await questions_.offerSummary();
    if (summarise == true && self && self->onSummaryRequested_)
        self->onSummaryRequested_();
}

} // namespace tolvane
