/*
 * Builds three tabs that each keep a little state and redraw from scratch: a rebuild clears the
 * body layout and creates the widgets again from the current fields. The Config and Instance tabs
 * load through the ASR client in a coroutine, with one rebuild before the call to show progress
 * and one after it to show the outcome. The Debug tab holds just the chosen file; its phase, error
 * and results come from the shared managed recognition controller, whose notifications trigger the
 * rebuild. In all three, body_ has to be set before the first rebuild.
 */
#include "features/plugin_settings/asr/asr_tabs.h"

#include "features/plugin_settings/state/frame/plugin_client_providers.h"
#include "features/plugin_settings/frame/plugin_file_picker.h"
#include "features/plugin_settings/frame/scrolling_tab_body.h"
#include "features/plugin_settings/frame/settings_card.h"
#include "features/plugin_settings/frame/supported_languages_fetch.h"
#include "features/plugins/presentation/hardware/hardware_monitor_card.h"
#include "features/speech/presentation/recognition/managed_recognition_phase_label.h"
#include "features/speech/state/recognition/managed_recognition_provider.h"
#include "features/speech/presentation/recognition/managed_recognition_results.h"

#include "core/async/guarded_launch.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/tr.h"
#include "core/log/safe_developer_log.h"
#include "core/services/public_error_message.h"
#include "core/state/provider_container.h"
#include "core/theme/status_visual_theme.h"
#include "core/theme/theme_data.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/layout/clear_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_watch.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

namespace asr = brivanta::client::plugins::asr;

namespace {

QToolButton* refreshButton(const QString& key)
{
    return appIconButton(IconButtonVariant::standard, QStringLiteral("refresh"), tolvane::tr(QStringLiteral("common.refresh")), key);
}

// The phases in which a recognition is under way. The Debug tab disables both file selection and
// start during them, which includes cancelling: a new start has to wait until the cancel has
// settled.
bool busy(ManagedRecognitionPhase phase)
{
    return phase == ManagedRecognitionPhase::adopting || phase == ManagedRecognitionPhase::queued
        || phase == ManagedRecognitionPhase::running || phase == ManagedRecognitionPhase::cancelling;
}

} // namespace

// Codes shorter than two characters are used whole: "z" gives "Z" and an empty code gives an empty
// badge. A longer tag keeps just its front, so "en-US" gives "EN".
QString asrLanguageBadge(const QString& code)
{
    return (code.size() < 2 ? code : code.left(2)).toUpper();
}

// The rebuild before loadConfig matters when no client is available: loadConfig then returns
// without drawing, and the tab would stay blank.
ASRConfigTab::ASRConfigTab(ProviderContainer& scope, QWidget* parent) : QWidget(parent), scope_(scope)
{
    setObjectName(QStringLiteral("asr_config_tab"));
    body_ = fillWithScrollingBody(this);
    rebuild();
    loadConfig();
}

// Starts a load without waiting for it. With no client the list and the view stay as they were.
void ASRConfigTab::loadConfig()
{
    auto client = scope_.read(asrClientProvider);
    if (!client) {
        return;
    }
    ++loads_;
    // Draws the progress ring before the request goes out; it reads loads_, so the increment has
    // to come first.
    rebuild();
    launchGuarded(fetch(client));
}

// The helper fills languages_ in place. The load mark is cleared before the rebuild, as rebuild
// would otherwise draw the progress ring again instead of the list.
QCoro::Task<void> ASRConfigTab::fetch(std::shared_ptr<const ASRServiceClient> client)
{
    auto fetching = fetchSupportedLanguagesInto(std::move(client), this, languages_, QStringLiteral("ASRConfig"));
    co_await fetching;
    loads_ = 0;
    rebuild();
}

// Draws one of three views inside the card: the progress ring while loads_ is above zero, a hint
// when the list is empty, or one row per language.
void ASRConfigTab::rebuild()
{
    clearLayout(body_);
    auto* card = new SettingsCard(QStringLiteral("asr_config_card"));
    QBoxLayout* header = card->addHeader(QStringLiteral("language"), tolvane::tr(QStringLiteral("plugin_manager.supported_languages")));
    auto* refresh = refreshButton(QStringLiteral("asr_config_refresh"));
    connect(refresh, &QToolButton::clicked, this, [this] {
        // loadConfig rebuilds the tab and so clears the layout that holds this very button. The
        // queued call lets the click signal return before that happens.
        QMetaObject::invokeMethod(this, [this] { loadConfig(); }, Qt::QueuedConnection);
    });
    header->addWidget(refresh);
    card->addDivider();
    if (loads_ > 0) {
        card->column()->addWidget(new CircularProgress(24, 3, QColor(0x5b, 0x6b, 0x8c)), 0, Qt::AlignCenter);
    } else if (languages_.empty()) {
        card->column()->addWidget(themedLabel(tolvane::tr(QStringLiteral("plugin_manager.asr.no_language_info")),
            sizeLook(13, 400, hintColor()), QStringLiteral("asr_config_empty")));
    }
    // While loading, the loop runs over an empty vector: the earlier languages are hidden behind
    // the ring but stay in languages_.
    for (const auto& language : loads_ > 0 ? std::vector<asr::LanguageInfo>{} : languages_) {
        const QString code = QString::fromStdString(language.language_code());
        auto* row = rowLayout(12);
        auto* badge = new QLabel(asrLanguageBadge(code));
        badge->setObjectName(QStringLiteral("asr_language_badge"));
        badge->setFixedSize(32, 32);
        badge->setAlignment(Qt::AlignCenter);
        watchTheme(badge, [badge] {
            const auto& scheme = themeOf(badge).colorScheme;
            badge->setStyleSheet(QStringLiteral("QLabel { background: %1; color: %2; border-radius: 6px; font-weight: 700; }")
                                     .arg(scheme.primaryContainer.name(), scheme.onPrimaryContainer.name()));
        });
        row->addWidget(badge);
        auto* texts = columnLayout(0);
        texts->addWidget(themedLabel(QString::fromStdString(language.display_name()), sizeLook(13, 500, onSurface())));
        texts->addWidget(themedLabel(tolvane::tr(QStringLiteral("plugin_manager.code_value"), std::nullopt, {{QStringLiteral("code"), code}}),
            sizeLook(11, 400, hintColor())));
        row->addLayout(texts, 1);
        card->column()->addLayout(row);
    }
    body_->addWidget(card);
    body_->addStretch(1);
}

// Subscribes before the first load. hardware_ is still null here; the first rebuild that reaches
// the overview creates the card.
ASRInstanceTab::ASRInstanceTab(ProviderContainer& scope, QWidget* parent) : QWidget(parent), scope_(scope)
{
    setObjectName(QStringLiteral("asr_instance_tab"));
    body_ = fillWithScrollingBody(this);
    // The card is kept across rebuilds, so a changed client must be handed to it. Before the card
    // exists there is nothing to do, because rebuild reads the current client when it creates it.
    hardwareWatch_ = scope_.listen(asrHardwareMonitoringClientProvider, this, [this] {
        if (hardware_) {
            hardware_->setClient(scope_.read(asrHardwareMonitoringClientProvider));
        }
    });
    rebuild();
    loadInitialData();
}

void ASRInstanceTab::loadInitialData()
{
    auto client = scope_.read(asrClientProvider);
    if (!client) {
        // The counts are left alone, so after an earlier load with models the rebuild goes on
        // showing the overview rather than this message.
        error_ = tolvane::tr(QStringLiteral("plugin_manager.plugin_disconnected"));
        rebuild();
        return;
    }
    loading_ = true;
    rebuild();
    launchGuarded(fetch(client));
}

// Asks for the models and then the languages, one after the other, and stores both counts or
// neither. If the models call fails, the languages call isn't made. If it returns 3 models but the
// languages call fails, models_ keeps its former value.
QCoro::Task<void> ASRInstanceTab::fetch(std::shared_ptr<const ASRServiceClient> client)
{
    const auto models = co_await client->getModels({}, this);
    std::optional<grpc::Status> failure;
    UnaryResult<asr::GetSupportedLanguagesResponse> languages;
    if (!models.ok()) {
        failure = models.status;
    } else {
        languages = co_await client->getSupportedLanguages({}, this);
        if (!languages.ok()) {
            failure = languages.status;
        }
    }
    if (failure) {
        // The raw gRPC message goes to the developer log; the tab shows the text that
        // publicErrorMessage makes of the status.
        SafeDeveloperLog::log(QStringLiteral("LoadInitialData error: ") + QString::fromStdString(failure->error_message()),
            QStringLiteral("ASRInstance"), {.error = LogError(std::runtime_error(failure->error_message()))});
        error_ = publicErrorMessage(*failure);
    } else {
        models_ = static_cast<std::size_t>(models.response.models_size());
        languages_ = static_cast<std::size_t>(languages.response.languages_size());
        error_.reset();
    }
    // Has to precede the rebuild, which otherwise stops at the progress ring.
    loading_ = false;
    rebuild();
}

// Chooses between progress, error and overview, in that order, under a header that is drawn in all
// three cases. The early returns depend on loading_, error_ and models_ being set before the call.
void ASRInstanceTab::rebuild()
{
    // Takes the card out of the layout before it is cleared, so the same card, with whatever it
    // has gathered, can be added again below.
    if (hardware_) {
        body_->removeWidget(hardware_);
    }
    clearLayout(body_);
    auto* header = new QHBoxLayout;
    header->addWidget(glyphLabel(QStringLiteral("dashboard"), 20, [](const ThemeData& t) { return t.colorScheme.primary; }));
    header->addWidget(themedLabel(tolvane::tr(QStringLiteral("plugin_manager.instance_monitor")),
                          styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 600)),
        1);
    auto* refresh = refreshButton(QStringLiteral("asr_instance_refresh"));
    connect(refresh, &QToolButton::clicked, this, [this] {
        // Queued for the same reason as in the Config tab: the load clears the layout holding the
        // clicked button.
        QMetaObject::invokeMethod(this, [this] { loadInitialData(); }, Qt::QueuedConnection);
    });
    header->addWidget(refresh);
    body_->addLayout(header);
    if (loading_) {
        body_->addWidget(new CircularProgress(24, 3, QColor(0x5b, 0x6b, 0x8c)), 0, Qt::AlignCenter);
        body_->addStretch(1);
        return;
    }
    // The error takes over the tab just when there are no models to show. With models_ at 3 from
    // an earlier load, a failed refresh leaves the overview with the old counts.
    if (error_ && models_ == 0) {
        body_->addStretch(1);
        auto* text = themedLabel(*error_, sizeLook(13, 400, [](const ThemeData& t) { return statusVisualOf(t).error; }),
            QStringLiteral("asr_instance_error"));
        text->setAlignment(Qt::AlignCenter);
        text->setWordWrap(true);
        body_->addWidget(text);
        body_->addStretch(1);
        if (hardware_) {
            // removeWidget detaches the card from the layout but doesn't hide it; the overview
            // branch shows it again.
            hardware_->hide();
        }
        return;
    }
    auto* overview = new SettingsCard(QStringLiteral("asr_instance_overview"));
    overview->addHeader(QStringLiteral("analytics"), tolvane::tr(QStringLiteral("plugin_manager.service_overview")));
    overview->addDivider();
    overview->column()->addWidget(themedLabel(tolvane::tr(QStringLiteral("plugin_manager.asr.model_count"), std::nullopt,
        {{QStringLiteral("count"), static_cast<qulonglong>(models_)}}), sizeLook(13, 400, onSurface()), QStringLiteral("asr_instance_count")));
    overview->column()->addWidget(themedLabel(tolvane::tr(QStringLiteral("plugin_manager.asr.language_count"), std::nullopt,
        {{QStringLiteral("count"), static_cast<qulonglong>(languages_)}}), sizeLook(13, 400, onSurface()), QStringLiteral("asr_instance_count")));
    overview->column()->addWidget(themedLabel(tolvane::tr(QStringLiteral("plugin_manager.model_status_hint")), sizeLook(12, 400, hintColor())));
    body_->addWidget(overview);
    // Created on first need and reused afterwards; later client changes reach it through
    // hardwareWatch_.
    if (!hardware_) {
        hardware_ = new HardwareMonitorCard(scope_.read(asrHardwareMonitoringClientProvider));
    }
    body_->addWidget(hardware_);
    hardware_->show();
    body_->addStretch(1);
}

// The controller may already be working when the tab opens, so the first rebuild shows the phase
// it has reached. From then on its notifications redraw the tab.
ASRDebugTab::ASRDebugTab(ProviderContainer& scope, QWidget* parent) : QWidget(parent), scope_(scope)
{
    setObjectName(QStringLiteral("asr_debug_tab"));
    body_ = fillWithScrollingBody(this);
    watch_ = scope_.listen(managedRecognitionProvider(ManagedRecognitionSurface::asrDebug), this, [this] { rebuild(); });
    rebuild();
}

// Replaces the earlier choice without starting anything; the rebuild enables the start button and
// shows the file name.
void ASRDebugTab::selectFile(const QString& path)
{
    file_ = path;
    rebuild();
}

void ASRDebugTab::pick()
{
    auto picker = scope_.read(pluginFilePickerProvider);
    // The tab can be closed while the picker is open. The coroutine therefore holds a guarded
    // pointer to the tab and its own copy of the picker.
    QPointer<ASRDebugTab> self(this);
    const QStringList extensions{QStringLiteral("wav")};
    launchGuarded([self, picker, extensions]() -> QCoro::Task<void> {
        const std::optional<PickedFile> picked = co_await picker->pickFile(extensions, self.data());
        // A cancelled picker or an empty path leaves the earlier choice in place.
        if (self && picked && !picked->path.isEmpty()) {
            self->selectFile(picked->path);
        }
    });
}

void ASRDebugTab::start()
{
    // Needed for direct callers; the button itself is disabled while no file is chosen.
    if (!file_) {
        return;
    }
    auto& controller = scope_.read(managedRecognitionProvider(ManagedRecognitionSurface::asrDebug));
    // A refusal before any work goes to the handler of uncaught errors, which logs it.
    launchGuarded(controller.start(*file_));
}

// Combines the controller's state with the local file_. Enabled buttons, the cancel and cleanup
// actions, the phase line and the results all follow from these two.
void ASRDebugTab::rebuild()
{
    clearLayout(body_);
    auto& controller = scope_.read(managedRecognitionProvider(ManagedRecognitionSurface::asrDebug));
    const ManagedRecognitionState& state = controller.state();
    const bool isBusy = busy(state.phase);
    auto* card = new SettingsCard(QStringLiteral("asr_debug_card"));
    auto* row = new QHBoxLayout;
    row->addWidget(glyphLabel(QStringLiteral("info"), 20, hintColor()), 0, Qt::AlignTop);
    auto* column = columnLayout(8);
    // Any error in the state switches this line to the unavailable text, whatever the phase is.
    column->addWidget(themedLabel(state.error
            ? tolvane::tr(QStringLiteral("plugin_manager.asr.typed_asset_unavailable"), QStringLiteral("Node 文件识别服务不可用，请检查服务后重试。"))
            : tolvane::tr(QStringLiteral("plugin_manager.asr.typed_asset_ready"), QStringLiteral("当前仅支持 WAV，由 Node 采用并识别；实时音频只使用 WebRTC。")),
        sizeLook(13, 400, onSurface()), QStringLiteral("asr_availability")));
    auto* buttons = new QHBoxLayout;
    auto* select = appButton(ButtonVariant::outlined, tolvane::tr(QStringLiteral("plugin_manager.asr.select_file"), QStringLiteral("选择音频文件")),
        QStringLiteral("media_asr_file_select"));
    setButtonGlyph(select, QStringLiteral("audio_file"));
    select->setEnabled(!isBusy);
    connect(select, &QPushButton::clicked, this, &ASRDebugTab::pick);
    buttons->addWidget(select);
    auto* startButton = appButton(ButtonVariant::filled,
        tolvane::tr(QStringLiteral("plugin_manager.asr.start_file_recognition"), QStringLiteral("开始文件识别")),
        QStringLiteral("media_asr_file_start"));
    setButtonGlyph(startButton, QStringLiteral("play_arrow"));
    // With a file chosen and the phase at queued the button is disabled; once the phase leaves the
    // busy set it can start the same file again.
    startButton->setEnabled(file_.has_value() && !isBusy);
    connect(startButton, &QPushButton::clicked, this, &ASRDebugTab::start);
    buttons->addWidget(startButton);
    // Narrower than busy: adopting and cancelling lock the buttons above but offer no cancel, and
    // an operation must be present.
    if (state.operation && (state.phase == ManagedRecognitionPhase::queued || state.phase == ManagedRecognitionPhase::running)) {
        auto* cancel = appButton(ButtonVariant::text, tolvane::tr(QStringLiteral("common.cancel"), QStringLiteral("取消")),
            QStringLiteral("media_recognition_cancel"));
        // The lambda captures a pointer to the controller, which outlives the tab. With the tab as
        // context object, the connection ends when the tab is destroyed.
        ManagedRecognitionController* held = &controller;
        connect(cancel, &QPushButton::clicked, this, [held] { launchGuarded(held->cancel()); });
        buttons->addWidget(cancel);
    }
    buttons->addStretch(1);
    column->addLayout(buttons);
    if (file_) {
        column->addWidget(themedLabel(tolvane::tr(QStringLiteral("plugin_manager.asr.selected_file"), QStringLiteral("已选择：{name}"),
                                          {{QStringLiteral("name"), QFileInfo(*file_).fileName()}}),
            sizeLook(12, 400, hintColor()), QStringLiteral("asr_selected_file")));
    }
    // Offered just when the recognition failed and its cleanup is still outstanding; a failure
    // without pending cleanup shows the phase line alone.
    if (state.phase == ManagedRecognitionPhase::failed && state.failureCleanupPending) {
        auto* retry = appButton(ButtonVariant::outlined, tolvane::tr(QStringLiteral("media.recognition.retry_cleanup"), QStringLiteral("重试清理后台任务")),
            QStringLiteral("media_recognition_retry_cleanup"));
        setButtonGlyph(retry, QStringLiteral("sync"));
        ManagedRecognitionController* held = &controller;
        connect(retry, &QPushButton::clicked, this, [held] { launchGuarded(held->retryFailureCleanup()); });
        column->addWidget(retry, 0, Qt::AlignLeft);
    }
    if (state.phase != ManagedRecognitionPhase::idle) {
        const QString status = tolvane::tr(QStringLiteral("plugin_manager.asr.operation_state"), QStringLiteral("识别状态：{state}"),
            {{QStringLiteral("state"), managedRecognitionPhaseLabel(state.phase)}});
        auto* line = themedLabel(status, sizeLook(13, 500, onSurface()), QStringLiteral("asr_operation_state"));
        // Gives assistive technology the same text as the visible line.
        line->setAccessibleName(status);
        column->addWidget(line);
    }
    row->addLayout(column, 1);
    card->column()->addLayout(row);
    body_->addWidget(card);
    if (!state.terminalResults.empty()) {
        ProviderContainer* scope = &scope_;
        // The callback ignores which artifact was asked for and exports nothing; it shows a notice
        // that approval is required. It captures the container, not the tab.
        body_->addWidget(new ManagedRecognitionResults(state, [scope](std::uint32_t, ManagedRecognitionArtifactKind) {
            scope->read(appFeedbackProvider)
                .info(tolvane::tr(QStringLiteral("plugin_manager.asr.artifact_approval_required"),
                    QStringLiteral("产物导出需要审批，当前仅提供受控入口。")));
        }));
    }
    body_->addStretch(1);
}

} // namespace tolvane
