#include "features/voice/presentation/settings/voice_assistant_input_settings_dialog.h"

#include "features/voice/presentation/settings/speech_model_help_dialog.h"
#include "features/voice/presentation/system_tts/sherpa_model_controls.h"
#include "features/voice/presentation/system_tts/voice_assistant_tts_readiness.h"

#include "core/async/guarded_launch.h"
#include "core/feedback/app_feedback_notifier.h"
#include "core/i18n/tr.h"
#include "core/i18n/tr_literal.h"
#include "core/services/public_error_message.h"
#include "core/theme/app_icons.h"
#include "core/theme/theme_data.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/dialogs/app_dialog.h"
#include "core/widgets/dialogs/dialog_parts.h"
#include "core/widgets/layout/fitting_scroll_area.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/input/themed_text_field.h"
#include "core/widgets/dialogs/titled_dialog_settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

namespace sp = brivanta::facade::speech;

namespace {

constexpr int kContentWidth = 440;
constexpr int kPhraseMaxLength = 32;

QLabel* smallBody(const QString& words = {})
{
    QLabel* label = themedLabel(words, styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
    label->setWordWrap(true);
    return label;
}

void setProgress(QProgressBar* bar, std::int64_t done, std::int64_t total)
{
    if (total > 0) {
        bar->setRange(0, 1000);
        bar->setValue(int(std::clamp<double>(double(done) / double(total), 0.0, 1.0) * 1000));
    } else {
        bar->setRange(0, 0);
    }
}

QString asrProgressLabel(const sp::ASRModelDownloadProgress& progress)
{
    if (progress.stage() == sp::SPEECH_MODEL_DOWNLOAD_STAGE_COMPLETED) {
        return t("chat.input.speech.model_download_complete", "模型下载并校验完成");
    }
    QString source;
    if (progress.source() == sp::SPEECH_MODEL_DOWNLOAD_SOURCE_MODELSCOPE) {
        source = QStringLiteral("ModelScope");
    } else if (progress.source() == sp::SPEECH_MODEL_DOWNLOAD_SOURCE_HUGGING_FACE) {
        source = QStringLiteral("Hugging Face");
    }
    const QString pattern = progress.fallback()
        ? t("chat.input.speech.model_download_fallback", "ModelScope 不可用，正在从 {source} 下载")
        : t("chat.input.speech.model_downloading", "正在从 {source} 下载");
    return QString(pattern).replace(QStringLiteral("{source}"), source);
}

QString kwsProgressLabel(const sp::KWSModelDownloadProgress& progress)
{
    const char* key = "chat.input.speech.kws_downloading";
    switch (progress.stage()) {
    case sp::KWS_MODEL_DOWNLOAD_STAGE_VERIFYING: key = "chat.input.speech.kws_download_verifying"; break;
    case sp::KWS_MODEL_DOWNLOAD_STAGE_INSTALLING: key = "chat.input.speech.kws_download_installing"; break;
    case sp::KWS_MODEL_DOWNLOAD_STAGE_COMPLETED: key = "chat.input.speech.kws_download_complete"; break;
    case sp::KWS_MODEL_DOWNLOAD_STAGE_CANCELLED: key = "chat.input.speech.kws_download_cancelled"; break;
    case sp::KWS_MODEL_DOWNLOAD_STAGE_FAILED: key = "chat.input.speech.kws_download_failed"; break;
    default: break;
    }
    return t(key, "正在安装唤醒词模型");
}

// The texts the coroutines below show; kept out of coroutine bodies (GCC 12 mis-compiles string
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

ResponsiveDialogSettings frameWith(QPushButton* test, QPushButton* cancel, QPushButton* save)
{
    const QString title = t("chat.input.speech.wake_title", "自定义唤醒词");
    return titledDialogSettings(title, new QWidget, {test, cancel, save}, {.barrierDismissible = true});
}

} // namespace

VoiceAssistantInputSettingsDialog::VoiceAssistantInputSettingsDialog(QWidget* parent,
    std::shared_ptr<SpeechInputController> speech, VoiceInputSettingsSeams seams, AppFeedbackNotifier* feedback)
    : ResponsiveDialog(parent,
          frameWith(appButton(ButtonVariant::text, QString(), QStringLiteral("llm_speech_wake_word_test")),
              appButton(ButtonVariant::text, t("common.cancel", "取消"), QStringLiteral("voice_input_settings_cancel")),
              appButton(ButtonVariant::filled, t("common.save", "保存"), QStringLiteral("voice_input_settings_save"))))
    , speech_(std::move(speech))
    , seams_(std::move(seams))
    , feedback_(feedback)
{
    test_ = findChild<QPushButton*>(QStringLiteral("llm_speech_wake_word_test"));
    cancel_ = findChild<QPushButton*>(QStringLiteral("voice_input_settings_cancel"));
    save_ = findChild<QPushButton*>(QStringLiteral("voice_input_settings_save"));

    // The draft at opening.
    const auto models = speech_->asrModels();
    const QString saved = speech_->settings().asrModelId;
    if (std::any_of(models.begin(), models.end(), [&](const auto& m) { return QString::fromStdString(m.model_id()) == saved; })) {
        asrModelId_ = saved;
    } else {
        for (const auto& model : models) {
            if (model.supports_streaming()) {
                asrModelId_ = QString::fromStdString(model.model_id());
                break;
            }
        }
    }
    const VoiceAssistantActivationView activation = seams_.activation->state();
    enabled_ = activation.wakeEnabled;
    revision_ = activation.revision;

    auto* scroll = new FittingScrollArea(buildBody());
    auto* holder = contentBox()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).value(0);
    auto* column = columnLayout(holder, {0, 0, 0, 0});
    column->addWidget(scroll);

    connect(speech_.get(), &SpeechInputController::changed, this, [this] { refresh(); });
    connect(seams_.activation.get(), &VoiceAssistantActivationPort::changed, this, [this] {
        const VoiceAssistantActivationView now = seams_.activation->state();
        if (now.revision != revision_ && !saving_) {
            enabled_ = now.wakeEnabled;
        }
        revision_ = now.revision;
        refresh();
    });
    connect(test_, &QPushButton::clicked, this, [this] { launchGuarded(toggleTest()); });
    connect(cancel_, &QPushButton::clicked, this, [this] { finishWith(false); });
    connect(save_, &QPushButton::clicked, this, [this] { launchGuarded(saveAndClose()); });
    connect(this, &QObject::destroyed, [mounted = mounted_] { *mounted = false; });
    refresh();
}

QCoro::Task<std::optional<bool>> VoiceAssistantInputSettingsDialog::show(QWidget* parent,
    std::shared_ptr<SpeechInputController> speech, VoiceInputSettingsSeams seams, AppFeedbackNotifier* feedback)
{
    auto* dialog = new VoiceAssistantInputSettingsDialog(parent, std::move(speech), std::move(seams), feedback);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    auto answering = AppDialog::answerOf(dialog);
    co_return co_await std::move(answering);
}

QWidget* VoiceAssistantInputSettingsDialog::buildBody()
{
    auto* body = new QWidget;
    body->setFixedWidth(kContentWidth);
    auto* column = columnLayout(body, {0, 0, 0, 0}, 12);

    master_ = new QCheckBox(t("chat.input.speech.master_enabled", "启用语音助手"));
    master_->setObjectName(QStringLiteral("voice_assistant_master_switch"));
    master_->setCursor(Qt::PointingHandCursor);
    connect(master_, &QCheckBox::clicked, this, [this](bool on) {
        master_->setChecked(seams_.activation->state().enabled);  // moves only with the activation
        launchGuarded(setMasterEnabled(on));
    });
    column->addWidget(master_);
    masterSubtitle_ = smallBody();
    masterSubtitle_->setContentsMargins(24, 0, 0, 0);
    column->addWidget(masterSubtitle_);
    masterStatus_ = smallBody();
    masterStatus_->setObjectName(QStringLiteral("voice_assistant_master_status"));
    column->addWidget(masterStatus_);
    if (seams_.scope) {
        column->addWidget(new VoiceAssistantTtsReadiness(*seams_.scope, feedback_));
        sherpa_ = new SherpaModelControls(*seams_.scope, editable());
        column->addWidget(sherpa_);
    }

    auto* divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    column->addWidget(divider);
    column->addWidget(themedLabel(t("chat.input.speech.wake_description", "唤醒词和麦克风音频只在本机处理。保存前会使用当前模型验证。"),
        styleLook(&TextTheme::bodyMedium, onSurface())));

    auto* asrRow = rowLayout(8);
    auto* asrColumn = columnLayout(4);
    asrColumn->addWidget(themedLabel(t("chat.input.speech.asr_model", "实时识别模型"), styleLook(&TextTheme::labelMedium, onSurfaceVariant())));
    asrModel_ = new QComboBox;
    asrModel_->setObjectName(QStringLiteral("llm_speech_asr_model"));
    asrModel_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    asrModel_->setMinimumContentsLength(10);
    connect(asrModel_, &QComboBox::activated, this, [this](int index) {
        asrModelId_ = asrModel_->itemData(index).toString();
        refresh();
    });
    asrColumn->addWidget(asrModel_);
    asrRow->addLayout(asrColumn, 1);
    asrHelp_ = appIconButton(IconButtonVariant::standard, QStringLiteral("help_outline"),
        t("chat.input.speech.asr_help", "查看模型说明"), QStringLiteral("llm_speech_asr_model_help"));
    connect(asrHelp_, &QToolButton::clicked, this, [this] { showAsrHelp(); });
    asrRow->addWidget(asrHelp_, 0, Qt::AlignBottom);
    column->addLayout(asrRow);

    error_ = themedLabel(QString(), styleLook(&TextTheme::bodySmall, schemeColorOf(&ColorScheme::error)));
    column->addWidget(error_);
    asrDownload_ = appButton(ButtonVariant::outlined, t("chat.input.speech.download_model", "下载识别模型"),
        QStringLiteral("llm_speech_asr_model_download"));
    setButtonIcon(asrDownload_, AppIcon::download);
    connect(asrDownload_, &QPushButton::clicked, this, [this] { launchGuarded(downloadSelectedModel()); });
    column->addWidget(asrDownload_, 0, Qt::AlignLeft);
    asrProgress_ = new QProgressBar;
    asrProgress_->setTextVisible(false);
    asrProgress_->setFixedHeight(4);
    column->addWidget(asrProgress_);
    asrProgressLabel_ = smallBody();
    column->addWidget(asrProgressLabel_);

    kwsDownload_ = appButton(ButtonVariant::outlined, QString(), QStringLiteral("voice_assistant_kws_download"));
    connect(kwsDownload_, &QPushButton::clicked, this, [this] { launchGuarded(toggleKwsDownload()); });
    column->addWidget(kwsDownload_, 0, Qt::AlignLeft);
    kwsProgress_ = new QProgressBar;
    kwsProgress_->setTextVisible(false);
    kwsProgress_->setFixedHeight(4);
    column->addWidget(kwsProgress_);
    kwsProgressLabel_ = smallBody();
    column->addWidget(kwsProgressLabel_);

    phrase_ = new ThemedTextField(t("chat.input.speech.wake_phrase", "唤醒词"), QStringLiteral("llm_speech_wake_word_field"));
    phrase_->lineEdit()->setMaxLength(kPhraseMaxLength);
    phrase_->lineEdit()->setText(speech_->settings().wakePhrase);
    column->addWidget(phrase_);
    auto* counter = smallBody();
    counter->setAlignment(Qt::AlignRight);
    auto count = [this, counter] { counter->setText(QStringLiteral("%1/%2").arg(phrase_->lineEdit()->text().size()).arg(kPhraseMaxLength)); };
    connect(phrase_->lineEdit(), &QLineEdit::textChanged, counter, count);
    count();
    column->addWidget(counter);

    wake_ = new QCheckBox(t("chat.input.speech.wake_enabled", "在应用全局监听唤醒词"));
    wake_->setObjectName(QStringLiteral("llm_speech_wake_enabled"));
    wake_->setCursor(Qt::PointingHandCursor);
    connect(wake_, &QCheckBox::clicked, this, [this](bool on) {
        enabled_ = on;
        refresh();
    });
    column->addWidget(wake_);
    validation_ = smallBody();
    column->addWidget(validation_);
    detected_ = themedLabel(t("chat.input.speech.wake_detected", "已检测到唤醒词"), styleLook(&TextTheme::titleSmall, schemeColorOf(&ColorScheme::primary)));
    column->addWidget(detected_);
    column->addStretch(1);
    return body;
}

bool VoiceAssistantInputSettingsDialog::testing() const
{
    return speech_->mode() == SpeechInputMode::testingWakeWord;
}

bool VoiceAssistantInputSettingsDialog::editable() const
{
    return seams_.activation->state().enabled && !testing();
}

std::optional<sp::ASRModelInfo> VoiceAssistantInputSettingsDialog::selectedAsrModel() const
{
    for (const auto& model : speech_->asrModels()) {
        if (QString::fromStdString(model.model_id()) == asrModelId_) {
            return model;
        }
    }
    return std::nullopt;
}

bool VoiceAssistantInputSettingsDialog::speechCapabilitiesReady() const
{
    const auto& kws = speech_->kwsModels();
    return selectedAsrModel() && std::any_of(kws.begin(), kws.end(), [](const auto& m) { return m.installed(); });
}

void VoiceAssistantInputSettingsDialog::refresh()
{
    const VoiceAssistantActivationView activation = seams_.activation->state();
    const bool canEdit = editable();

    master_->setChecked(activation.enabled);
    master_->setEnabled(activation.ready && !saving_);
    masterSubtitle_->setText(activation.enabled
            ? t("chat.input.speech.master_enabled_description", "语音助手可以使用麦克风、唤醒词、识别和播报。")
            : t("chat.input.speech.master_disabled_description", "关闭时不占用麦克风，唤醒词和语音输入均不可用。"));
    const QString status = activation.error.value_or(t("chat.input.speech.master_loading", "正在读取当前账户的语音助手设置…"));
    masterStatus_->setText(status);
    masterStatus_->setAccessibleName(status);
    masterStatus_->setVisible(!activation.ready);

    asrModel_->clear();
    for (const auto& model : speech_->asrModels()) {
        if (!model.supports_streaming()) {
            continue;
        }
        const QString name = QString::fromStdString(model.display_name());
        const QString label = model.installed()
            ? name
            : tolvane::tr(QStringLiteral("chat.input.speech.model_not_downloaded"), QStringLiteral("{name}（未下载）"),
                          {{QStringLiteral("name"), name}});
        asrModel_->addItem(label, QString::fromStdString(model.model_id()));
    }
    asrModel_->setCurrentIndex(asrModelId_.isEmpty() ? -1 : asrModel_->findData(asrModelId_));
    asrModel_->setEnabled(canEdit);
    if (sherpa_) {
        sherpa_->setControlsEnabled(canEdit);
    }
    asrHelp_->setEnabled(!speech_->asrModelHelp().trimmed().isEmpty());

    error_->setText(speech_->error().value_or(QString()));
    error_->setVisible(speech_->error().has_value());
    const auto selected = selectedAsrModel();
    asrDownload_->setVisible(selected && !selected->installed());
    asrDownload_->setEnabled(canEdit && !speech_->modelDownloading());
    const auto& asrProgress = speech_->asrDownloadProgress();
    asrProgress_->setVisible(asrProgress.has_value());
    asrProgressLabel_->setVisible(asrProgress.has_value());
    if (asrProgress) {
        setProgress(asrProgress_, asrProgress->downloaded_bytes(), asrProgress->total_bytes());
        asrProgressLabel_->setText(asrProgressLabel(*asrProgress));
    }

    const auto& kws = speech_->kwsModels();
    const bool kwsInstalled = std::any_of(kws.begin(), kws.end(), [](const auto& m) { return m.installed(); });
    const bool downloadable = std::any_of(kws.begin(), kws.end(), [](const auto& m) { return !m.installed(); });
    kwsDownload_->setVisible(!kwsInstalled && downloadable);
    kwsDownload_->setEnabled(canEdit);
    if (speech_->kwsModelDownloading()) {
        kwsDownload_->setText(t("chat.input.speech.kws_download_cancel", "取消唤醒词模型下载"));
        setButtonIcon(kwsDownload_, AppIcon::stopCircle);
    } else {
        kwsDownload_->setText(t("chat.input.speech.kws_download", "安装唤醒词模型"));
        setButtonIcon(kwsDownload_, AppIcon::download);
    }
    const auto& kwsProgress = speech_->kwsDownloadProgress();
    kwsProgress_->setVisible(kwsProgress.has_value());
    kwsProgressLabel_->setVisible(kwsProgress.has_value());
    if (kwsProgress) {
        setProgress(kwsProgress_, kwsProgress->downloaded_bytes(), kwsProgress->total_bytes());
        kwsProgressLabel_->setText(kwsProgressLabel(*kwsProgress));
    }

    phrase_->setEnabled(canEdit);
    wake_->setChecked(enabled_);
    wake_->setEnabled(canEdit);
    validation_->setText(validationMessage_.value_or(QString()));
    validation_->setVisible(validationMessage_.has_value());
    detected_->setVisible(wakeDetected_);

    if (testing()) {
        test_->setText(t("chat.input.speech.wake_test_stop", "停止测试"));
        setButtonIcon(test_, AppIcon::stop);
    } else {
        test_->setText(t("chat.input.speech.wake_test_start", "测试唤醒词"));
        setButtonIcon(test_, AppIcon::graphicEq);
    }
    const bool ready = speechCapabilitiesReady();
    test_->setEnabled(!saving_ && activation.enabled && enabled_ && ready);
    cancel_->setEnabled(!saving_);
    save_->setEnabled(!saving_ && activation.enabled && ready);
}

void VoiceAssistantInputSettingsDialog::setValidationMessage(std::optional<QString> message)
{
    validationMessage_ = std::move(message);
    refresh();
}

QCoro::Task<void> VoiceAssistantInputSettingsDialog::setMasterEnabled(bool enabled)
{
    const auto mounted = mounted_;
    setValidationMessage(std::nullopt);
    try {
        if (enabled) {
            auto refreshing = speech_->refreshCapabilities();
            co_await std::move(refreshing);
            if (!*mounted) {
                co_return;
            }
            if (!speech_->streamingASRReady()) {
                setValidationMessage(asrRequiredText());
                co_return;
            }
            if (!speech_->kwsReady()) {
                setValidationMessage(kwsRequiredText());
                co_return;
            }
            bool available = false;
            if (seams_.speechOutputAvailable) {
                auto asking = seams_.speechOutputAvailable();
                available = co_await std::move(asking);
            }
            if (!*mounted) {
                co_return;
            }
            if (!available) {
                setValidationMessage(ttsRequiredText());
                co_return;
            }
        } else {
            if (seams_.stopSpeechOutput) {
                try {
                    auto quieting = seams_.stopSpeechOutput();
                    co_await std::move(quieting);
                } catch (...) {
                }
                if (!*mounted) {
                    co_return;
                }
            }
            auto stopping = speech_->stop(true, true);
            co_await std::move(stopping);
            if (!*mounted) {
                co_return;
            }
        }
        auto switching = seams_.activation->setEnabled(enabled);
        co_await std::move(switching);
    } catch (...) {
        if (*mounted) {
            setValidationMessage(publicErrorMessage(std::current_exception()));
        }
    }
}

QCoro::Task<bool> VoiceAssistantInputSettingsDialog::validateAndSave()
{
    const auto mounted = mounted_;
    saving_ = true;
    validationMessage_.reset();
    refresh();
    bool accepted = false;
    try {
        auto selecting = speech_->selectASRModel(asrModelId_);
        co_await std::move(selecting);
        if (!*mounted) {
            co_return false;
        }
        auto validating = speech_->saveWakeWord(phrase_->lineEdit()->text());
        const auto answer = co_await std::move(validating);
        if (!*mounted) {
            co_return false;
        }
        accepted = !answer.has_error() && answer.status() == sp::WAKE_WORD_VALIDATION_STATUS_SUPPORTED;
        validationMessage_ = wakeVerdictText(accepted);
        if (accepted) {
            phrase_->lineEdit()->setText(QString::fromStdString(answer.normalized_phrase()));
            auto saving = seams_.activation->setWakeEnabled(enabled_);
            co_await std::move(saving);
        }
    } catch (...) {
        if (*mounted) {
            validationMessage_ = publicErrorMessage(std::current_exception());
        }
        accepted = false;
    }
    if (*mounted) {
        saving_ = false;
        refresh();
    }
    co_return accepted;
}

QCoro::Task<void> VoiceAssistantInputSettingsDialog::saveAndClose()
{
    const auto mounted = mounted_;
    auto saving = validateAndSave();
    const bool accepted = co_await std::move(saving);
    if (accepted && *mounted) {
        finishWith(true);
    }
}

QCoro::Task<void> VoiceAssistantInputSettingsDialog::toggleTest()
{
    if (testing()) {
        auto stopping = speech_->stop();
        co_await std::move(stopping);
        co_return;
    }
    const auto mounted = mounted_;
    auto saving = validateAndSave();
    const bool saved = co_await std::move(saving);
    if (!saved || !*mounted) {
        co_return;
    }
    wakeDetected_ = false;
    refresh();
    try {
        auto starting = speech_->startWakeWordTest([this, mounted] {
            if (*mounted) {
                wakeDetected_ = true;
                refresh();
            }
        });
        co_await std::move(starting);
    } catch (...) {
        if (*mounted) {
            setValidationMessage(publicErrorMessage(std::current_exception()));
        }
    }
}

QCoro::Task<void> VoiceAssistantInputSettingsDialog::downloadSelectedModel()
{
    const auto mounted = mounted_;
    setValidationMessage(std::nullopt);
    try {
        auto downloading = speech_->downloadASRModel(asrModelId_);
        co_await std::move(downloading);
        if (*mounted && feedback_) {
            feedback_->success(downloadCompleteText());
        }
    } catch (...) {
        if (*mounted) {
            setValidationMessage(publicErrorMessage(std::current_exception()));
        }
    }
}

QCoro::Task<void> VoiceAssistantInputSettingsDialog::toggleKwsDownload()
{
    const auto mounted = mounted_;
    try {
        if (speech_->kwsModelDownloading()) {
            auto cancelling = speech_->cancelKWSModelDownload();
            co_await std::move(cancelling);
            co_return;
        }
        QString downloadable;
        for (const auto& model : speech_->kwsModels()) {
            if (!model.installed()) {
                downloadable = QString::fromStdString(model.model_id());
                break;
            }
        }
        if (!downloadable.isEmpty()) {
            setValidationMessage(std::nullopt);
            auto downloading = speech_->downloadKWSModel(downloadable);
            co_await std::move(downloading);
            if (*mounted && feedback_) {
                feedback_->success(kwsInstalledText());
            }
        }
    } catch (...) {
        if (*mounted) {
            setValidationMessage(publicErrorMessage(std::current_exception()));
        }
    }
}

void VoiceAssistantInputSettingsDialog::showAsrHelp()
{
    openSpeechModelHelpDialog(this, t("chat.input.speech.asr_help_title", "ASR 模型说明"), speech_->asrModelHelp(),
        QStringLiteral("llm_speech_asr_model_help_text"), t("common.close", "关闭"));
}

} // namespace tolvane
