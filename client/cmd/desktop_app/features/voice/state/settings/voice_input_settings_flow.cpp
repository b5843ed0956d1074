/*
 * Carries out the actions of the voice input settings on the speech input controller and the
 * activation port, and reports through one draft, which is changed through `update`. The actions
 * are coroutines, and the flow can be destroyed while one waits, so they hold a guarded pointer
 * and look at it before touching the flow again. A failed save, download or switch is caught and
 * becomes the draft's message; the caller of `save` sees false, not an exception.
 */
#include "features/voice/state/settings/voice_input_settings_flow.h"

#include "core/feedback/app_feedback_notifier.h"
#include "core/i18n/tr_literal.h"
#include "core/services/public_error_message.h"

#include <algorithm>

namespace tolvane {

namespace sp = brivanta::facade::speech;

namespace {

// The texts the coroutines below tell; kept out of coroutine bodies (GCC 12 mis-compiles string
// literals there).
QString asrRequiredText() { return t("chat.input.speech.asr_required", "请先安装可用的实时识别模型"); }
QString kwsRequiredText() { return t("chat.input.speech.kws_required", "请先安装可用的唤醒词模型"); }
QString ttsRequiredText() { return t("chat.input.speech.tts_model_required", "请先安装本机文字转语音模型"); }
QString wakeVerdictText(bool accepted)
{
    return accepted ? t("chat.input.speech.wake_valid", "唤醒词可用") : t("chat.input.speech.wake_invalid", "该唤醒词暂不可用");
}
QString downloadCompleteText() { return t("chat.input.speech.model_download_complete", "模型下载并校验完成"); }
QString kwsInstalledText() { return t("chat.input.speech.kws_download_complete", "唤醒词模型已安装并校验"); }

// A saved model is kept while the list still has it, streaming or not. Example: with "b" saved and
// the models a (streaming) and b, the result is b; with b gone from the list it is a. Without a
// streaming model to fall back to, the id is empty.
QString openingAsrModel(const SpeechInputController& speech)
{
    const auto& models = speech.asrModels();
    const QString saved = speech.settings().asrModelId;
    if (std::any_of(models.begin(), models.end(), [&](const auto& m) { return QString::fromStdString(m.model_id()) == saved; })) {
        return saved;
    }
    for (const auto& model : models) {
        if (model.supports_streaming()) {
            return QString::fromStdString(model.model_id());
        }
    }
    return {};
}

} // namespace

// The base is initialised before the members, so the draft is read from `speech` and `seams`
// before they are moved from. The revision has to come from `seams_` instead, which needs `seams_`
// declared ahead of `activationRevision_`. Both the speech input and the activation must be
// non-null, as they are dereferenced here.
VoiceInputSettingsFlow::VoiceInputSettingsFlow(std::shared_ptr<SpeechInputController> speech, VoiceInputSettingsSeams seams,
    AppFeedbackNotifier* feedback, QObject* parent)
    : Notifier<VoiceInputSettingsDraft>({.asrModelId = openingAsrModel(*speech),
          .phrase = speech->settings().wakePhrase,
          .wakeEnabled = seams.activation->state().wakeEnabled})
    , speech_(std::move(speech))
    , seams_(std::move(seams))
    , feedback_(feedback)
    , activationRevision_(seams_.activation->state().revision)
{
    setParent(parent);
    connect(seams_.activation.get(), &VoiceAssistantActivationPort::changed, this, [this] { followActivation(); });
}

void VoiceInputSettingsFlow::update(const std::function<void(VoiceInputSettingsDraft&)>& change)
{
    // The callback edits a copy, so the edits of one call become visible together as one new
    // state.
    VoiceInputSettingsDraft next = state();
    change(next);
    setState(std::move(next));
}

void VoiceInputSettingsFlow::tell(std::optional<QString> message)
{
    update([&](VoiceInputSettingsDraft& draft) { draft.message = std::move(message); });
}

void VoiceInputSettingsFlow::followActivation()
{
    const VoiceAssistantActivationView now = seams_.activation->state();
    // A write of the account's setting elsewhere moves the draft's switch, one of this save's does not.
    if (now.revision != activationRevision_ && !state().saving) {
        update([&](VoiceInputSettingsDraft& draft) { draft.wakeEnabled = now.wakeEnabled; });
    }
    // Recorded even when the draft was left alone. Example: with 4 recorded, a save's own write
    // brings 5; the draft's switch stays, 5 is stored, and a later signal still carrying 5 changes
    // nothing once the save has ended.
    activationRevision_ = now.revision;
}

std::optional<sp::ASRModelInfo> VoiceInputSettingsFlow::selectedAsrModel() const
{
    // Looked up in the controller's list on each call, so an id the list no longer has gives
    // nothing.
    for (const auto& model : speech_->asrModels()) {
        if (QString::fromStdString(model.model_id()) == state().asrModelId) {
            return model;
        }
    }
    return std::nullopt;
}

bool VoiceInputSettingsFlow::capabilitiesReady() const
{
    const auto& kws = speech_->kwsModels();
    return selectedAsrModel() && std::any_of(kws.begin(), kws.end(), [](const auto& m) { return m.installed(); });
}

bool VoiceInputSettingsFlow::testing() const
{
    return speech_->mode() == SpeechInputMode::testingWakeWord;
}

void VoiceInputSettingsFlow::chooseAsrModel(const QString& modelId)
{
    update([&](VoiceInputSettingsDraft& draft) { draft.asrModelId = modelId; });
}

void VoiceInputSettingsFlow::setPhrase(const QString& phrase)
{
    update([&](VoiceInputSettingsDraft& draft) { draft.phrase = phrase; });
}

void VoiceInputSettingsFlow::setWakeEnabled(bool enabled)
{
    update([&](VoiceInputSettingsDraft& draft) { draft.wakeEnabled = enabled; });
}

QCoro::Task<void> VoiceInputSettingsFlow::setAssistantEnabled(bool enabled)
{
    const QPointer<VoiceInputSettingsFlow> self(this);
    tell(std::nullopt);
    try {
        if (enabled) {
            // The model lists are asked for again first, so the two checks below judge what is
            // installed now. The first check that fails leaves its text and returns with the
            // activation untouched.
            auto refreshing = speech_->refreshCapabilities();
            co_await std::move(refreshing);
            if (!self) {
                co_return;
            }
            if (!speech_->streamingASRReady()) {
                tell(asrRequiredText());
                co_return;
            }
            if (!speech_->kwsReady()) {
                tell(kwsRequiredText());
                co_return;
            }
            // Without the seam this stays false, and enabling ends with the text-to-speech
            // message.
            bool available = false;
            if (seams_.speechOutputAvailable) {
                auto asking = seams_.speechOutputAvailable();
                available = co_await std::move(asking);
            }
            if (!self) {
                co_return;
            }
            if (!available) {
                tell(ttsRequiredText());
                co_return;
            }
        } else {
            if (seams_.stopSpeechOutput) {
                // A read-out that fails to stop must not keep the assistant on, so its exception
                // is dropped and the switch-off goes on.
                try {
                    auto quieting = seams_.stopSpeechOutput();
                    co_await std::move(quieting);
                } catch (...) {
                }
                if (!self) {
                    co_return;
                }
            }
            // Cancels a start that is still waiting too. An exception here would reach the outer
            // catch, and the activation would not be switched.
            auto stopping = speech_->stop(true, true);
            co_await std::move(stopping);
            if (!self) {
                co_return;
            }
        }
        auto switching = seams_.activation->setEnabled(enabled);
        co_await std::move(switching);
    } catch (...) {
        if (self) {
            tell(publicErrorMessage(std::current_exception()));
        }
    }
}

QCoro::Task<bool> VoiceInputSettingsFlow::save()
{
    const QPointer<VoiceInputSettingsFlow> self(this);
    // Taken before the first wait: a model or phrase edited during the save is not what gets
    // selected and validated.
    const VoiceInputSettingsDraft draft = state();
    // Has to be set before the first wait, since followActivation() reads `saving` to leave the
    // draft's switch alone during this save.
    update([](VoiceInputSettingsDraft& next) {
        next.saving = true;
        next.message.reset();
    });
    bool accepted = false;
    std::optional<QString> message;
    std::optional<QString> normalized;
    try {
        auto selecting = speech_->selectASRModel(draft.asrModelId);
        co_await std::move(selecting);
        if (!self) {
            co_return false;
        }
        auto validating = speech_->saveWakeWord(draft.phrase);
        const auto answer = co_await std::move(validating);
        if (!self) {
            co_return false;
        }
        // An answer with an error is refused whatever its status says. A refusal is no exception:
        // it leaves the verdict text, returns false and skips the wake switch, while the model
        // selected above stays selected.
        accepted = !answer.has_error() && answer.status() == sp::WAKE_WORD_VALIDATION_STATUS_SUPPORTED;
        message = wakeVerdictText(accepted);
        if (accepted) {
            normalized = QString::fromStdString(answer.normalized_phrase());
            update([&](VoiceInputSettingsDraft& next) { next.phrase = *normalized; });
            // The switch as it stands now: the user may have moved it while the phrase was checked.
            auto writing = seams_.activation->setWakeEnabled(state().wakeEnabled);
            co_await std::move(writing);
        }
    } catch (...) {
        if (self) {
            message = publicErrorMessage(std::current_exception());
        }
        // The phrase may have been accepted before writing the switch threw. Without this reset
        // the caller would be told true, and toggleTest() would start listening.
        accepted = false;
    }
    if (self) {
        // Success, refusal and exception all end here, so `saving` is cleared in the same update
        // that shows the outcome. Left true, it would make followActivation() ignore later
        // changes.
        update([&](VoiceInputSettingsDraft& next) {
            next.saving = false;
            next.message = message;
        });
    }
    co_return accepted;
}

QCoro::Task<void> VoiceInputSettingsFlow::toggleTest()
{
    if (testing()) {
        auto stopping = speech_->stop();
        co_await std::move(stopping);
        co_return;
    }
    const QPointer<VoiceInputSettingsFlow> self(this);
    auto saving = save();
    const bool saved = co_await std::move(saving);
    // A save that fails has already left its message, so none is added. The flow can also be gone
    // after an accepted save.
    if (!saved || !self) {
        co_return;
    }
    // Cleared before the test starts; done later, it could overwrite a detection that had already
    // come in.
    update([](VoiceInputSettingsDraft& next) { next.wakeDetected = false; });
    try {
        // The controller is shared and can outlive the flow, so the callback holds the guarded
        // pointer and not `this`.
        auto starting = speech_->startWakeWordTest([self] {
            if (self) {
                self->update([](VoiceInputSettingsDraft& next) { next.wakeDetected = true; });
            }
        });
        co_await std::move(starting);
    } catch (...) {
        if (self) {
            tell(publicErrorMessage(std::current_exception()));
        }
    }
}

QCoro::Task<void> VoiceInputSettingsFlow::downloadSelectedModel()
{
    const QPointer<VoiceInputSettingsFlow> self(this);
    const QString modelId = state().asrModelId;
    tell(std::nullopt);
    try {
        auto downloading = speech_->downloadASRModel(modelId);
        co_await std::move(downloading);
        // `feedback_` is null when no notifier was given or it has been destroyed; the download
        // then ends without a notice.
        if (self && feedback_) {
            feedback_->success(downloadCompleteText());
        }
    } catch (...) {
        if (self) {
            tell(publicErrorMessage(std::current_exception()));
        }
    }
}

QCoro::Task<void> VoiceInputSettingsFlow::toggleKwsDownload()
{
    const QPointer<VoiceInputSettingsFlow> self(this);
    try {
        if (speech_->kwsModelDownloading()) {
            auto cancelling = speech_->cancelKWSModelDownload();
            co_await std::move(cancelling);
            co_return;
        }
        // Example: with a installed and b and c not, b is downloaded, and c follows on a later
        // call once the list shows b as installed. With all of them installed the id stays empty,
        // nothing starts and an earlier message stays.
        QString downloadable;
        for (const auto& model : speech_->kwsModels()) {
            if (!model.installed()) {
                downloadable = QString::fromStdString(model.model_id());
                break;
            }
        }
        if (!downloadable.isEmpty()) {
            tell(std::nullopt);
            auto downloading = speech_->downloadKWSModel(downloadable);
            co_await std::move(downloading);
            if (self && feedback_) {
                feedback_->success(kwsInstalledText());
            }
        }
    } catch (...) {
        if (self) {
            tell(publicErrorMessage(std::current_exception()));
        }
    }
}

} // namespace tolvane
