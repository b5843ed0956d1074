/*
 * Lets the user try out speech synthesis: pick a model, edit a batch, run it and get the audio as
 * files. The constructor starts three loaders that count loading_ down; the last to finish fills
 * the starting items and redraws the card. performSynthesis() streams responses into a collector,
 * writeFiles() saves them on a worker thread, and filesWritten() shows the result back on the
 * tab's thread. Failures during a run end in finishWithError(). synthesizing_ stays true from
 * start to end of a run, disabling the start button and telling the stream handlers whether their
 * call still matters.
 */
#include "features/plugin_settings/tts/tts_debug_tab.h"

#include "features/plugin_settings/state/frame/plugin_client_providers.h"
#include "features/plugin_settings/state/frame/plugin_operation_notifier.h"
#include "features/plugin_settings/frame/scrolling_tab_body.h"
#include "features/plugin_settings/frame/settings_card.h"
#include "features/plugin_settings/tts/generation_params_panel.h"
#include "features/plugin_settings/tts/output_settings_card.h"
#include "features/plugin_settings/tts/synthesis_result_card.h"
#include "features/plugin_settings/tts/tts_batch_editors.h"
#include "features/plugin_settings/tts/tts_pickers.h"

#include "core/async/guarded_launch.h"
#include "core/async/run_on_worker.h"
#include "core/i18n/tr.h"
#include "core/log/safe_developer_log.h"
#include "core/services/public_error_message.h"
#include "core/state/provider_container.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/button_busy_icon.h"
#include "core/widgets/layout/clear_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/workspace/tts_save_directory_provider.h"

#include <QDateTime>
#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>
#include <QDir>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

namespace tolvane {

namespace tts = brivanta::client::plugins::tts;

namespace {

const QString kTtsDebugLog = QStringLiteral("TTSDebug");

} // namespace

// Runs on a pool thread, so it works on its own job and touches no widget. An exception is stored
// instead of thrown, for filesWritten() to examine once the write has finished.
void TTSDebugTab::FileJob::run()
{
    try {
        files = writeSynthesisFiles(folder, timestamp, collector->audio());
    } catch (const std::exception& error) {
        // The exception itself is kept for publicErrorMessage(), and its text separately for the
        // log.
        failure = std::current_exception();
        failureText = QString::fromUtf8(error.what());
    }
}

namespace {

void logTrace(const QString& prefix, const grpc::Status& status)
{
    SafeDeveloperLog::log(prefix + QString::fromStdString(status.error_message()), kTtsDebugLog);
}

} // namespace

// The sample items must be in batches_ before rebuildSynthesisCard(), which passes them to the
// editors. The card is drawn before the loading starts, so it is there even when no client is
// available.
TTSDebugTab::TTSDebugTab(ProviderContainer& scope, QWidget* parent) : QWidget(parent), scope_(scope)
{
    setObjectName(QStringLiteral("tts_debug_tab"));
    // Only the text is given here; language and speaker keep the record's defaults until
    // applyLoadedLanguages() replaces them.
    batches_.customVoice.push_back({tolvane::tr(QStringLiteral("plugin_manager.tts.sample.custom_voice_zh"))});
    batches_.customVoice.push_back({tolvane::tr(QStringLiteral("plugin_manager.tts.sample.custom_voice_en"))});
    VoiceDesignBatchItemData design;
    design.text = tolvane::tr(QStringLiteral("plugin_manager.tts.sample.voice_design_text"));
    design.instruct = tolvane::tr(QStringLiteral("plugin_manager.tts.sample.voice_design_instruction"));
    batches_.voiceDesign.push_back(design);
    batches_.voiceClone.push_back({tolvane::tr(QStringLiteral("plugin_manager.tts.sample.voice_clone_text"))});

    QVBoxLayout* column = fillWithScrollingBody(this);
    column->addWidget(new OutputSettingsCard(scope_));
    auto* synthesis = new SettingsCard(QStringLiteral("tts_synthesis_card"));
    synthesis->addHeader(QStringLiteral("record_voice_over"), tolvane::tr(QStringLiteral("plugin_manager.tts.synthesis_test")));
    synthesisBody_ = columnLayout(12);
    synthesis->column()->addLayout(synthesisBody_);
    column->addWidget(synthesis);
    // Error and result cards have a layout of their own, so clearing synthesisBody_ on a rebuild
    // leaves them alone.
    outcome_ = columnLayout(16);
    column->addLayout(outcome_);
    column->addStretch(1);

    rebuildSynthesisCard();
    loadPluginData();
}

TTSDebugTab::~TTSDebugTab() = default;

// The card is redrawn because the model's type decides which batch editor it shows.
void TTSDebugTab::selectModel(const tts::TTSModelInfo& model)
{
    selected_ = model;
    rebuildSynthesisCard();
}

void TTSDebugTab::loadPluginData()
{
    auto client = scope_.read(ttsClientProvider);
    if (!client) {
        return;
    }
    // Set to the full count before the first launch and must equal the number of loaders. Counting
    // up one by one could reach zero early if a loader finished before the next one started.
    loading_ = 3;
    launchGuarded(loadModels(client));
    launchGuarded(loadVoices(client));
    launchGuarded(loadLanguages(client));
}

QCoro::Task<void> TTSDebugTab::loadModels(std::shared_ptr<const TTSServiceClient> client)
{
    // Closing the tab cancels the call: the co_await throws OwnerGone and nothing below runs.
    const auto result = co_await client->getModels({}, this);
    if (result.ok()) {
        models_ = selectableTTSModels(result.response.models());
        // Keeps the user's choice if an equal model is in the new list; otherwise the first model
        // is selected, or none if the list is empty. When the call fails, both list and choice
        // stay as they were.
        const bool kept = selected_ && std::any_of(models_.begin(), models_.end(),
            [this](const tts::TTSModelInfo& model) { return sameModel(model, *selected_); });
        if (!kept) {
            selected_ = models_.empty() ? std::nullopt : std::optional<tts::TTSModelInfo>(models_.front());
        }
    } else {
        logTrace(QStringLiteral("Load models error: "), result.status);
    }
    // Called after a failure too; otherwise loading_ would never reach zero and the languages and
    // voices that did load would not be applied.
    loaderDone();
}

// A failed call leaves voices_ as it was and still counts as done.
QCoro::Task<void> TTSDebugTab::loadVoices(std::shared_ptr<const TTSServiceClient> client)
{
    const auto result = co_await client->getVoices({}, this);
    if (result.ok()) {
        voices_.assign(result.response.voices().begin(), result.response.voices().end());
    } else {
        logTrace(QStringLiteral("Load voices error: "), result.status);
    }
    loaderDone();
}

QCoro::Task<void> TTSDebugTab::loadLanguages(std::shared_ptr<const TTSServiceClient> client)
{
    const auto result = co_await client->getSupportedLanguages({}, this);
    if (result.ok()) {
        languages_.assign(result.response.languages().begin(), result.response.languages().end());
    } else {
        logTrace(QStringLiteral("Load languages error: "), result.status);
    }
    loaderDone();
}

// The loaders may finish in any order: loading_ goes 3, 2, 1, 0 and only the last call gets past
// the check. The items are filled only then because they need languages and voices together.
void TTSDebugTab::loaderDone()
{
    if (--loading_ > 0) {
        return;
    }
    applyLoadedLanguages(batches_, languages_, voices_);
    rebuildSynthesisCard();
}

void TTSDebugTab::rebuildSynthesisCard()
{
    // The open or closed state lives in the old panel, so it has to be read before clearLayout()
    // removes that panel.
    if (auto* panel = findChild<GenerationParamsPanel*>()) {
        paramsExpanded_ = panel->isExpanded();
    }
    clearLayout(synthesisBody_);
    synthesisBody_->addWidget(new ModelSelector(models_, selected_, [this](const tts::TTSModelInfo& model) {
        QPointer<TTSDebugTab> self(this);
        // Rebuilt after the drop-down has finished its own signal.
        QMetaObject::invokeMethod(this, [self, model] {
            if (self) {
                self->selectModel(model);
            }
        }, Qt::QueuedConnection);
    }));
    // With no model selected the type is unspecified, which matches neither branch below, so the
    // card shows no batch editor.
    const tts::TTSModelType type = selected_ ? selected_->model_type() : tts::TTS_MODEL_TYPE_UNSPECIFIED;
    QPointer<TTSDebugTab> self(this);
    // Queues a change to the batches followed by a rebuild. The rebuild clears the very editor
    // whose callback asked for it, so it must wait until that callback has returned. The callbacks
    // copy this lambda, since they run long after this method has ended.
    auto later = [self](std::function<void(TTSDebugTab&)> change) {
        QMetaObject::invokeMethod(self.data(), [self, change] {
            if (self) {
                change(*self);
                self->rebuildSynthesisCard();
            }
        }, Qt::QueuedConnection);
    };
    if (type == tts::TTS_MODEL_TYPE_CUSTOM_VOICE) {
        synthesisBody_->addWidget(new CustomVoiceBatchEditor(batches_.customVoice, voices_, languages_,
            {[later] { later([](TTSDebugTab& tab) { tab.batches_.customVoice.push_back({}); }); },
                [later](int position) {
                    // The position is the item's index at the time of the click. Removing index 1
                    // of three items moves the third one to index 1, and the rebuild that follows
                    // creates an editor from the shortened list.
                    later([position](TTSDebugTab& tab) {
                        tab.batches_.customVoice.erase(tab.batches_.customVoice.begin() + position);
                    });
                },
                [] {}}));
    } else if (type == tts::TTS_MODEL_TYPE_VOICE_DESIGN) {
        synthesisBody_->addWidget(new VoiceDesignBatchEditor(batches_.voiceDesign, languages_,
            {[later] { later([](TTSDebugTab& tab) { tab.batches_.voiceDesign.push_back({}); }); },
                [later](int position) {
                    later([position](TTSDebugTab& tab) {
                        tab.batches_.voiceDesign.erase(tab.batches_.voiceDesign.begin() + position);
                    });
                },
                [] {}}));
    }
    auto* panel = new GenerationParamsPanel(params_, [] {});
    // Puts back the state read from the old panel, so a rebuild does not fold up what the user had
    // opened.
    panel->setExpanded(paramsExpanded_);
    synthesisBody_->addWidget(panel);

    auto* speedLabel = themedLabel(QString(), sizeLook(13, 500, onSurface()), QStringLiteral("tts_speed_value"));
    auto showSpeed = [speedLabel](double speed) {
        speedLabel->setText(tolvane::tr(QStringLiteral("plugin_manager.tts.speed_value"), std::nullopt,
            {{QStringLiteral("value"), QString::number(speed, 'f', 1)}}));
    };
    showSpeed(speed_);
    synthesisBody_->addWidget(speedLabel);
    auto* speed = new QSlider(Qt::Horizontal);
    speed->setObjectName(QStringLiteral("tts_speed"));
    // The slider counts whole steps of 0.1 from 0.5, so 0 to 15 covers speeds 0.5 to 2.0; step 5
    // is 1.0.
    speed->setRange(0, 15);
    // Reverses the step formula below. Rounding matters because the floating-point product can
    // land just under a whole number, and a plain cast would then lose a step. The value is set
    // before connecting, so restoring it does not write back to speed_.
    speed->setValue(static_cast<int>(std::lround((speed_ - 0.5) * 10)));
    connect(speed, &QSlider::valueChanged, this, [this, showSpeed](int step) {
        speed_ = 0.5 + step / 10.0;
        showSpeed(speed_);
    });
    synthesisBody_->addWidget(speed);

    // The old busy icon was made for the previous button. Dropping it lets refreshButton() create
    // one on the new button if a synthesis is still running during the rebuild.
    delete busy_;
    busy_ = nullptr;
    start_ = appButton(ButtonVariant::filled, QString(), QStringLiteral("tts_start_synthesis"));
    start_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(start_, &QPushButton::clicked, this, &TTSDebugTab::performSynthesis);
    synthesisBody_->addWidget(start_);
    refreshButton();
}

void TTSDebugTab::refreshButton()
{
    if (!start_) {
        return;
    }
    // Disabled for the whole run, so the button cannot start a second synthesis while one is
    // going.
    start_->setEnabled(!synthesizing_);
    if (synthesizing_) {
        start_->setText(tolvane::tr(QStringLiteral("plugin_manager.tts.synthesizing")));
        // The icon is created once per run; later refreshes during the same run reuse it.
        if (!busy_) {
            busy_ = new ButtonBusyIcon(start_, AppIcon::smartDisplay);
        }
        busy_->setBusy(true);
    } else {
        delete busy_;
        busy_ = nullptr;
        start_->setText(tolvane::tr(QStringLiteral("plugin_manager.tts.start_synthesis")));
        setButtonGlyph(start_, QStringLiteral("play_arrow"));
    }
}

// Brings the cards in line with error_ and outputPath_, so callers set those members first. The
// error card is made anew each time, while the result card is created once and then updated, shown
// or hidden.
void TTSDebugTab::refreshOutcome()
{
    if (errorCard_) {
        // Deletion is deferred because the card's own callback below calls this method, so the
        // card may still be running code.
        errorCard_->deleteLater();
        errorCard_ = nullptr;
    }
    if (error_) {
        QPointer<TTSDebugTab> self(this);
        errorCard_ = new ErrorMessageCard(*error_, [self] {
            if (self) {
                self->error_.reset();
                self->refreshOutcome();
            }
        });
        // Index 0 keeps the error above the result card.
        outcome_->insertWidget(0, errorCard_);
    }
    if (outputPath_) {
        if (!result_) {
            result_ = new SynthesisResultCard(scope_, *outputPath_, outputSize_);
            outcome_->addWidget(result_);
        } else {
            result_->setResult(*outputPath_, outputSize_);
        }
        result_->show();
    } else if (result_) {
        result_->hide();
    }
    refreshButton();
}

// Both checks come before any state is changed, so a refused start leaves the previous result or
// error on screen.
void TTSDebugTab::performSynthesis()
{
    auto& operations = scope_.read(ttsOperationProvider);
    if (!selected_) {
        operations.setError(tolvane::tr(QStringLiteral("plugin_manager.tts.select_model_first")));
        return;
    }
    auto client = scope_.read(ttsClientProvider);
    if (!client) {
        operations.setError(tolvane::tr(QStringLiteral("plugin_manager.plugin_disconnected")));
        return;
    }
    // The flag is set and the old outcome dropped before refreshOutcome(), which then hides the
    // previous result, removes the error and disables the button.
    synthesizing_ = true;
    error_.reset();
    outputPath_.reset();
    outputSize_ = 0;
    refreshOutcome();

    // The request is a copy of the batches, parameters and speed at this moment, so edits made
    // during the run do not affect it. The id is the current time in milliseconds.
    const tts::SynthesizeRequest request = buildSynthesizeRequest(selected_->model_type(), batches_, params_, speed_,
        QString::number(QDateTime::currentMSecsSinceEpoch()));
    // Shared by both handlers and later by the file job, so it lives until the last of them lets
    // go.
    auto collector = std::make_shared<SynthesisCollector>();
    StreamHandlers<tts::SynthesizeResponse> handlers;
    handlers.onMessage = [this, collector](const tts::SynthesizeResponse& response) {
        // After finishWithError() the flag is false, so messages still arriving from a cancelled
        // stream are ignored and the first error stays shown.
        if (!synthesizing_) {
            return;
        }
        // A value returned by add() is an error text; it ends the run at once instead of waiting
        // for the stream to finish.
        if (std::optional<QString> failed = collector->add(response)) {
            stream_->cancel();
            finishWithError(*failed);
        }
    };
    handlers.onFinished = [this, collector](const CallStatus& end) {
        if (!synthesizing_) {
            return;
        }
        if (!end.ok()) {
            SafeDeveloperLog::log(QStringLiteral("Synthesize error: ") + QString::fromStdString(end.status.error_message()),
                kTtsDebugLog, {.error = LogError(std::runtime_error(end.status.error_message()))});
            finishWithError(publicErrorMessage(end.status));
            return;
        }
        // A stream can end with an ok status and still have delivered no audio, which is reported
        // as an error here instead of going on to write files.
        if (collector->empty()) {
            finishWithError(tolvane::tr(QStringLiteral("plugin_manager.tts.no_audio_data")));
            return;
        }
        // synthesizing_ stays true during the write, so the button remains busy until
        // filesWritten() or an error ends the run.
        writeFiles(collector);
    };
    // Kept in a member because the message handler needs it to cancel the call.
    stream_ = client->synthesize(request, std::move(handlers));
}

void TTSDebugTab::writeFiles(std::shared_ptr<SynthesisCollector> collector)
{
    auto job = std::make_shared<FileJob>();
    const std::optional<QString>& chosen = scope_.read(ttsSaveDirectoryProvider).state();
    // With no folder chosen, or an empty one, the files go to the system's temporary directory.
    job->folder = chosen && !chosen->isEmpty() ? *chosen : QDir::tempPath();
    job->timestamp = QDateTime::currentMSecsSinceEpoch();
    job->collector = std::move(collector);
    // The watcher goes with the tab, so a closed tab hears nothing of the write.
    auto* watcher = new QFutureWatcher<void>(this);
    // Connected before setFuture() so that a write finishing at once is not missed. Both lambdas
    // hold the job, which keeps it alive for the worker and for the report afterwards.
    connect(watcher, &QFutureWatcher<void>::finished, this, [this, watcher, job] {
        watcher->deleteLater();
        filesWritten(*job);
    });
    watcher->setFuture(QtConcurrent::run([job] { job->run(); }));
}

void TTSDebugTab::filesWritten(const FileJob& job)
{
    // Checked first, because files is assigned only when the write succeeded.
    if (job.failure) {
        SafeDeveloperLog::log(QStringLiteral("Synthesize error: ") + job.failureText, kTtsDebugLog,
            {.error = LogError(std::runtime_error(job.failureText.toStdString()))});
        finishWithError(publicErrorMessage(job.failure));
        return;
    }
    // The result card gets the first path only, even when several files were written. front()
    // needs at least one path; an empty collector was already turned away before the write.
    outputPath_ = job.files.paths.front();
    outputSize_ = job.files.totalBytes;
    // Cleared before refreshOutcome(), which sets the button by this flag.
    synthesizing_ = false;
    refreshOutcome();
    const TrArgs args{{QStringLiteral("count"), job.collector->totalItems()},
        {QStringLiteral("size"), formatAudioSize(job.files.totalBytes)}};
    scope_.read(ttsOperationProvider)
        .setMessage(tolvane::tr(QStringLiteral("plugin_manager.tts.synthesis_completed"), std::nullopt, args));
}

// The common end of a failed run. outputPath_ was already reset at the start, so the error appears
// without an old result beside it, and clearing the flag enables the button for another try.
void TTSDebugTab::finishWithError(const QString& message)
{
    error_ = message;
    synthesizing_ = false;
    refreshOutcome();
}

} // namespace tolvane
