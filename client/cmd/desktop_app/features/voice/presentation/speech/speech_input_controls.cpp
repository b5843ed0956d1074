/*
 * Turns presses of a microphone button into dictation through a shared speech controller and
 * reports how a dictation ended. Control runs two ways: a press starts a coroutine that asks for
 * consent and drives the controller, while the controller's change signal redraws the button and
 * detects the end of a dictation. Both paths share two flags, one for a dictation begun here and
 * one for having seen it listening, so that a failure reaching both is shown once. Transcripts
 * bypass the button and go from the controller to the registered listener.
 */
#include "features/voice/presentation/speech/speech_input_controls.h"

#include "core/async/guarded_launch.h"
#include "core/feedback/app_feedback_notifier.h"
#include "core/i18n/tr.h"
#include "core/i18n/translated_texts.h"
#include "core/privacy/audio/audio_consent_service.h"
#include "core/privacy/audio/request_audio_consent.h"
#include "core/services/public_error_message.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QToolButton>

#include <utility>

namespace tolvane {

namespace {

// Why voice input does not listen. A missing microphone or speaker is the user's to mend, so the
// text says what to do about it.
QString failureText(const QString& reason)
{
    const QList<QPair<QString, QVariant>> args{{QStringLiteral("reason"), reason}};
    // The device case is recognised by the translation key behind the text, not by comparing the
    // displayed wording.
    if (TranslatedTexts::keysOf(reason).contains(QStringLiteral("voice.audio_device_unavailable"))) {
        return tr(QStringLiteral("chat.input.speech.error_no_audio_device"),
            QStringLiteral("语音输入暂不可用：{reason}。请连接麦克风和扬声器（或耳机），或在系统声音设置中启用它们，然后重试"), args);
    }
    return tr(QStringLiteral("chat.input.speech.error_with_reason"), QStringLiteral("语音输入暂不可用：{reason}"), args);
}

void showFailure(AppFeedbackNotifier* feedback, const std::exception_ptr& failure)
{
    if (feedback) {
        feedback->error(failureText(publicErrorMessage(failure)));
    }
}

} // namespace

// The controller and the consent service must not be null, since both are dereferenced unchecked;
// the feedback notifier may be null, and failures then go unshown.
SpeechInputControls::SpeechInputControls(std::shared_ptr<SpeechInputController> controller,
    std::shared_ptr<AudioConsentService> consent, AppFeedbackNotifier* feedback, std::function<void(QString)> onTranscript,
    QWidget* parent)
    : QWidget(parent), controller_(std::move(controller)), consent_(std::move(consent)), feedback_(feedback),
      onTranscript_(std::move(onTranscript))
{
    auto* row = rowLayout(this, {0, 0, 0, 0});
    // The qualified name is needed inside this class: an unqualified tr would find the static
    // QObject::tr first.
    button_ = appIconButton(IconButtonVariant::tonal, QStringLiteral("mic"),
        tolvane::tr(QStringLiteral("chat.input.speech.start"), QStringLiteral("开始语音输入")), QString::fromLatin1(kMicrophoneKey), this);
    row->addWidget(button_);
    connect(button_, &QToolButton::clicked, this, [this] { launchGuarded(toggleMicrophone()); });
    connect(controller_.get(), &SpeechInputController::changed, this, &SpeechInputControls::refresh);
    controller_->setTranscriptListener(this, onTranscript_);
    // Initialization is launched without waiting for it, and its exceptions are dropped, so
    // creating the button shows no error.
    launchGuarded([controller = controller_]() -> QCoro::Task<void> {
        try {
            auto initializing = controller->initialize();
            co_await std::move(initializing);
        } catch (...) {
        }
    });
    refresh();
}

SpeechInputControls::~SpeechInputControls()
{
    // The controller is shared and may outlive this widget, so the listener registered under this
    // pointer has to be removed here.
    controller_->detachTranscriptListener(this);
}

void SpeechInputControls::setAssistantEnabled(bool enabled)
{
    assistantEnabled_ = enabled;
    refresh();
}

void SpeechInputControls::refresh()
{
    const bool transcribing = controller_->mode() == SpeechInputMode::transcribing;
    if (started_) {
        if (transcribing) {
            // A change signal can arrive after the press but before listening begins. Remembering
            // that listening was seen keeps such an early signal from being taken for the end.
            seenListening_ = true;
        } else if (seenListening_) {
            tellEnd();
        }
    }
    const QString tooltip = transcribing ? tolvane::tr(QStringLiteral("chat.input.speech.stop"), QStringLiteral("停止语音输入"))
                                         : tolvane::tr(QStringLiteral("chat.input.speech.start"), QStringLiteral("开始语音输入"));
    button_->setText(transcribing ? QStringLiteral("stop") : QStringLiteral("mic"));
    button_->setToolTip(tooltip);
    button_->setAccessibleName(tooltip);
    button_->setEnabled(assistantEnabled_);
}

void SpeechInputControls::tellEnd()
{
    // Both flags are cleared before reporting, so a further change signal does not tell the same
    // end again. Without a controller error the end stays silent, as after an ordinary stop.
    started_ = false;
    seenListening_ = false;
    if (const std::optional<QString> error = controller_->error(); error && feedback_) {
        feedback_->error(failureText(*error));
    }
}

QCoro::Task<void> SpeechInputControls::toggleMicrophone()
{
    // The widget may be destroyed during any wait below. The guarded pointer reveals that, and the
    // local copies let the coroutine go on without reading members.
    QPointer<SpeechInputControls> self(this);
    auto controller = controller_;
    auto* feedback = feedback_;
    bool startedHere = false;
    try {
        if (controller->mode() == SpeechInputMode::transcribing) {
            auto stopping = controller->stop();
            co_await std::move(stopping);
            co_return;
        }
        // Reached when not transcribing, so stopping a dictation does not ask for consent.
        auto asking = requestAudioConsent(this, *consent_, AudioConsentFeature::voice);
        const bool accepted = co_await std::move(asking);
        if (!accepted || !self) {
            co_return;
        }
        // Ends whatever else the controller is doing before dictation starts.
        auto stopping = controller->stop();
        co_await std::move(stopping);
        if (!self) {
            co_return;
        }
        // Set before the start call, because the controller may signal changes while that call is
        // still running and refresh() needs the flags by then.
        self->started_ = true;
        self->seenListening_ = false;
        startedHere = true;
        auto starting = controller->startTranscription(
            [weak = std::weak_ptr<SpeechInputController>(controller)](QString transcript) {
                if (auto speech = weak.lock()) {
                    speech->deliverTranscript(transcript);
                }
            });
        co_await std::move(starting);
    } catch (...) {
        // Told once: the end of a dictation begun here may have been told already, as the
        // controller left it.
        if (self && (!startedHere || std::exchange(self->started_, false))) {
            self->seenListening_ = false;
            showFailure(feedback, std::current_exception());
        }
    }
}

} // namespace tolvane
