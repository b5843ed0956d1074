// SpeechInputController's model catalogue operations: the wake phrase, the ASR model choice and
// the ASR and wake-word model downloads.

#include "features/voice/state/speech/speech_input_controller.h"

#include "core/async/one_shot.h"
#include "features/voice/domain/voice_failure.h"
#include "features/voice/state/speech/release_later.h"


namespace tolvane {

namespace sp = brivanta::facade::speech;

namespace {

// Runs one download stream to its end: every event to `onEvent`, then its failure, if any, thrown.
template <class Event>
QCoro::Task<void> runDownload(
    std::function<std::shared_ptr<void>(SpeechStreamHandlers<Event>)> start, std::function<void(const Event&)> onEvent)
{
    // Both stream endings meet in this one-shot: a clean end completes it, a failure fails it so
    // that the wait below throws. Events don't settle it, so after a FAILED stage reported as an
    // event the wait still lasts until the stream ends.
    auto done = std::make_shared<OneShot<Unit>>();
    SpeechStreamHandlers<Event> handlers;
    handlers.onEvent = std::move(onEvent);
    handlers.onEnd = [done](std::exception_ptr failure) {
        if (failure) {
            done->fail(failure);
        } else {
            done->complete(Unit{});
        }
    };
    // Held in the coroutine frame for the whole wait, because dropping the holder cancels the
    // stream.
    std::shared_ptr<void> stream = start(std::move(handlers));
    try {
        co_await done->wait();
    } catch (...) {
        // The wait may resume from within the stream's own onEnd, so the holder goes to
        // releaseLater instead of being dropped on the spot.
        releaseLater(std::move(stream));
        throw;
    }
    releaseLater(std::move(stream));
}

// Kept out of the coroutine body (GCC 12 mis-compiles string literals there).
[[noreturn]] void refuseCancellationIdentity()
{
    throwVoiceStateError("Node returned an invalid KWS cancellation identity");
}

// Verifying and installing count as active too, so past the DOWNLOADING stage a second download is
// still refused and a cancel still goes out.
bool kwsStageActive(sp::KWSModelDownloadStage stage)
{
    return stage == sp::KWS_MODEL_DOWNLOAD_STAGE_DOWNLOADING || stage == sp::KWS_MODEL_DOWNLOAD_STAGE_VERIFYING
        || stage == sp::KWS_MODEL_DOWNLOAD_STAGE_INSTALLING;
}

} // namespace

bool SpeechInputController::modelDownloading() const
{
    return asrDownloadProgress_ && asrDownloadProgress_->stage() == sp::SPEECH_MODEL_DOWNLOAD_STAGE_DOWNLOADING;
}

// Progress outlives its download, so the stage decides and not its presence: a kept CANCELLED
// progress reads as not downloading.
bool SpeechInputController::kwsModelDownloading() const
{
    return kwsDownloadProgress_ && kwsStageActive(kwsDownloadProgress_->stage());
}

// Picks the stored choice first, then the first installed model, then the first listed one. The
// stored choice wins even when it is not installed: with b stored, a installed and b not, the
// answer is b, so callers must check installed() themselves. An empty catalogue gives nullopt.
std::optional<sp::KWSModelInfo> SpeechInputController::selectedKwsModel() const
{
    for (const auto& model : kwsModels_) {
        if (QString::fromStdString(model.model_id()) == settings_.kwsModelId) {
            return model;
        }
    }
    for (const auto& model : kwsModels_) {
        if (model.installed()) {
            return model;
        }
    }
    if (!kwsModels_.empty()) {
        return kwsModels_.front();
    }
    return std::nullopt;
}

QCoro::Task<sp::ValidateWakeWordResponse> SpeechInputController::saveWakeWord(QString phrase)
{
    // Shares ownership of the flag, so it can be read after a wait even if the controller went
    // meanwhile.
    const auto alive = alive_;
    auto initializing = initialize();
    co_await std::move(initializing);
    const std::optional<sp::KWSModelInfo> model = selectedKwsModel();
    if (!model || !model->installed()) {
        throwVoiceStateError("KWS model is not installed");
    }
    auto validating = deps_.validateWakeWord(model->model_id(), phrase.trimmed());
    sp::ValidateWakeWordResponse answer = co_await std::move(validating);
    // A phrase that is not supported, or an answer with an error, leaves the stored settings as
    // they were.
    if (*alive && !answer.has_error() && answer.status() == sp::WAKE_WORD_VALIDATION_STATUS_SUPPORTED) {
        settings_.wakePhrase = QString::fromStdString(answer.normalized_phrase());
        // Stores the model the phrase was validated with, which turns a fallback pick into the
        // stored choice.
        settings_.kwsModelId = QString::fromStdString(model->model_id());
        saveSettings();
        notify();
    }
    co_return answer;
}

QCoro::Task<void> SpeechInputController::selectASRModel(QString modelId)
{
    const auto alive = alive_;
    auto initializing = initialize();
    co_await std::move(initializing);
    // The controller went during the wait: end quietly, since the catalogue and settings used
    // below are its members.
    if (!*alive) {
        co_return;
    }
    const bool usable = std::any_of(asrModels_.begin(), asrModels_.end(), [&modelId](const sp::ASRModelInfo& model) {
        return QString::fromStdString(model.model_id()) == modelId && model.installed() && model.supports_streaming();
    });
    if (!usable) {
        throwVoiceStateError("Streaming ASR model is not installed");
    }
    settings_.asrModelId = modelId;
    saveSettings();
    notify();
}

QCoro::Task<void> SpeechInputController::downloadASRModel(QString modelId)
{
    if (modelDownloading()) {
        throwVoiceStateError("ASR model download is active");
    }
    const auto alive = alive_;
    // Sticky over the stream: one failed event marks the download as failed even if later events
    // look fine or the stream ends cleanly.
    bool failedStage = false;
    std::exception_ptr failure;
    try {
        auto downloading = runDownload<sp::ASRModelDownloadProgress>(
            [this, id = modelId.toStdString()](SpeechStreamHandlers<sp::ASRModelDownloadProgress> handlers) {
                return deps_.downloadASRModel(id, std::move(handlers));
            },
            [this, alive, &failedStage](const sp::ASRModelDownloadProgress& progress) {
                if (!*alive) {
                    return;
                }
                failedStage = failedStage || progress.has_error()
                    || progress.stage() == sp::SPEECH_MODEL_DOWNLOAD_STAGE_FAILED;
                asrDownloadProgress_ = progress;
                notify();
            });
        co_await std::move(downloading);
        if (*alive) {
            // initialize() reads the catalogues once; clearing the flag forces a fresh read,
            // without which the new model would still be listed as not installed and
            // selectASRModel would refuse it.
            initialized_ = false;
            auto refreshing = initialize();
            co_await std::move(refreshing);
            auto selecting = selectASRModel(modelId);
            co_await std::move(selecting);
        }
    } catch (...) {
        // Kept rather than thrown, so that the progress is cleared and announced first; a refusal
        // by selectASRModel lands here too.
        failure = std::current_exception();
    }
    if (!*alive) {
        co_return;
    }
    asrDownloadProgress_.reset();
    notify();
    // A failed stage outranks the caught exception. After a FAILED event and a clean stream end,
    // the refresh and selection still run and may throw "Streaming ASR model is not installed",
    // yet the caller gets "ASR model download failed".
    if (failedStage) {
        throwVoiceStateError("ASR model download failed");
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}

QCoro::Task<void> SpeechInputController::downloadKWSModel(QString modelId)
{
    if (kwsModelDownloading()) {
        throwVoiceStateError("KWS model download is active");
    }
    // Judged on the catalogue as last read, without loading it here: while the list is empty, the
    // download is refused.
    const bool downloadable = std::any_of(kwsModels_.begin(), kwsModels_.end(), [&modelId](const sp::KWSModelInfo& model) {
        return QString::fromStdString(model.model_id()) == modelId && !model.installed();
    });
    if (!downloadable) {
        throwVoiceStateError("KWS model is not downloadable");
    }
    const auto alive = alive_;
    bool cancelled = false;
    try {
        auto downloading = runDownload<sp::KWSModelDownloadProgress>(
            [this, id = modelId.toStdString()](SpeechStreamHandlers<sp::KWSModelDownloadProgress> handlers) {
                return deps_.downloadKWSModel(id, std::move(handlers));
            },
            [this, alive, &cancelled](const sp::KWSModelDownloadProgress& progress) {
                if (!*alive) {
                    return;
                }
                // Follows the latest event, unlike failedStage in the ASR download, so what counts
                // is the stage last reported before the stream ended.
                cancelled = progress.stage() == sp::KWS_MODEL_DOWNLOAD_STAGE_CANCELLED;
                kwsDownloadProgress_ = progress;
                notify();
            });
        co_await std::move(downloading);
    } catch (...) {
        if (*alive) {
            notify();
        }
        // A cancel replaces the stream's own failure with a fixed text; other failures pass
        // through unchanged. The progress stays in place in both cases.
        if (cancelled) {
            throwVoiceStateError("KWS model download was cancelled");
        }
        throw;
    }
    if (!*alive) {
        co_return;
    }
    initialized_ = false;
    auto refreshing = initialize();
    co_await std::move(refreshing);
    // The stream's clean end is not taken as proof: the refreshed catalogue must list the model as
    // installed before it becomes the stored choice.
    const bool installed = std::any_of(kwsModels_.begin(), kwsModels_.end(), [&modelId](const sp::KWSModelInfo& model) {
        return QString::fromStdString(model.model_id()) == modelId && model.installed();
    });
    if (!installed) {
        throwVoiceStateError("KWS model is not installed after download");
    }
    settings_.kwsModelId = modelId;
    saveSettings();
    notify();
}

QCoro::Task<void> SpeechInputController::cancelKWSModelDownload()
{
    if (!kwsModelDownloading()) {
        co_return;
    }
    const auto alive = alive_;
    // Copied before the wait, because a progress event may replace kwsDownloadProgress_ while the
    // node answers.
    const std::string operationId = kwsDownloadProgress_->operation_id();
    const std::string modelId = kwsDownloadProgress_->model_id();
    auto cancelling = deps_.cancelKWSModelDownload(operationId, modelId);
    sp::KWSModelDownloadProgress answer = co_await std::move(cancelling);
    if (answer.operation_id() != operationId || answer.model_id() != modelId) {
        refuseCancellationIdentity();
    }
    // A download started after the one asked about keeps its own progress.
    if (*alive && kwsDownloadProgress_ && kwsDownloadProgress_->operation_id() == operationId) {
        // Takes over the node's stage: an answer of CANCELLED makes kwsModelDownloading() false at
        // once, without waiting for the stream to report it.
        kwsDownloadProgress_ = std::move(answer);
        notify();
    }
}

} // namespace tolvane
