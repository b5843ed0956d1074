#include "features/voice/presentation/settings/voice_assistant_input_settings_dialog.h"

#include "features/voice/presentation/system_tts/speech_model_help_dialog.h"
#include "features/voice/presentation/system_tts/sherpa_model_controls.h"
#include "features/voice/presentation/system_tts/voice_assistant_tts_readiness.h"

#include "core/async/guarded_launch.h"
#include "core/feedback/app_feedback_notifier.h"
#include "core/i18n/tr.h"
#include "core/i18n/tr_literal.h"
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
#include <QPointer>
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
    , speech_(speech)
    , flow_(new VoiceInputSettingsFlow(std::move(speech), std::move(seams), feedback, this))
{
    test_ = findChild<QPushButton*>(QStringLiteral("llm_speech_wake_word_test"));
    cancel_ = findChild<QPushButton*>(QStringLiteral("voice_input_settings_cancel"));
    save_ = findChild<QPushButton*>(QStringLiteral("voice_input_settings_save"));

    auto* scroll = new FittingScrollArea(buildBody(feedback));
    auto* holder = contentBox()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).value(0);
    auto* column = columnLayout(holder, {0, 0, 0, 0});
    column->addWidget(scroll);

    connect(speech_.get(), &SpeechInputController::changed, this, [this] { refresh(); });
    connect(flow_->seams().activation.get(), &VoiceAssistantActivationPort::changed, this, [this] { refresh(); });
    connect(flow_, &NotifierBase::changed, this, [this] { refresh(); });
    connect(test_, &QPushButton::clicked, this, [this] { launchGuarded(flow_->toggleTest()); });
    connect(cancel_, &QPushButton::clicked, this, [this] { finishWith(false); });
    connect(save_, &QPushButton::clicked, this, [this] { launchGuarded(saveAndClose()); });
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

QWidget* VoiceAssistantInputSettingsDialog::buildBody(AppFeedbackNotifier* feedback)
{
    auto* body = new QWidget;
    body->setFixedWidth(kContentWidth);
    auto* column = columnLayout(body, {0, 0, 0, 0}, 12);

    master_ = new QCheckBox(t("chat.input.speech.master_enabled", "启用语音助手"));
    master_->setObjectName(QStringLiteral("voice_assistant_master_switch"));
    master_->setCursor(Qt::PointingHandCursor);
    connect(master_, &QCheckBox::clicked, this, [this](bool on) {
        master_->setChecked(flow_->seams().activation->state().enabled);  // moves only with the activation
        launchGuarded(flow_->setAssistantEnabled(on));
    });
    column->addWidget(master_);
    masterSubtitle_ = smallBody();
    masterSubtitle_->setContentsMargins(24, 0, 0, 0);
    column->addWidget(masterSubtitle_);
    masterStatus_ = smallBody();
    masterStatus_->setObjectName(QStringLiteral("voice_assistant_master_status"));
    column->addWidget(masterStatus_);
    if (ProviderContainer* scope = flow_->seams().scope) {
        column->addWidget(new VoiceAssistantTtsReadiness(*scope, feedback));
        sherpa_ = new SherpaModelControls(*scope, editable());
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
    connect(asrModel_, &QComboBox::activated, this, [this](int index) { flow_->chooseAsrModel(asrModel_->itemData(index).toString()); });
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
    connect(asrDownload_, &QPushButton::clicked, this, [this] { launchGuarded(flow_->downloadSelectedModel()); });
    column->addWidget(asrDownload_, 0, Qt::AlignLeft);
    asrProgress_ = new QProgressBar;
    asrProgress_->setTextVisible(false);
    asrProgress_->setFixedHeight(4);
    column->addWidget(asrProgress_);
    asrProgressLabel_ = smallBody();
    column->addWidget(asrProgressLabel_);

    kwsDownload_ = appButton(ButtonVariant::outlined, QString(), QStringLiteral("voice_assistant_kws_download"));
    connect(kwsDownload_, &QPushButton::clicked, this, [this] { launchGuarded(flow_->toggleKwsDownload()); });
    column->addWidget(kwsDownload_, 0, Qt::AlignLeft);
    kwsProgress_ = new QProgressBar;
    kwsProgress_->setTextVisible(false);
    kwsProgress_->setFixedHeight(4);
    column->addWidget(kwsProgress_);
    kwsProgressLabel_ = smallBody();
    column->addWidget(kwsProgressLabel_);

    phrase_ = new ThemedTextField(t("chat.input.speech.wake_phrase", "唤醒词"), QStringLiteral("llm_speech_wake_word_field"));
    phrase_->lineEdit()->setMaxLength(kPhraseMaxLength);
    phrase_->lineEdit()->setText(flow_->state().phrase);
    connect(phrase_->lineEdit(), &QLineEdit::textChanged, this, [this](const QString& text) { flow_->setPhrase(text); });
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
    connect(wake_, &QCheckBox::clicked, this, [this](bool on) { flow_->setWakeEnabled(on); });
    column->addWidget(wake_);
    validation_ = smallBody();
    column->addWidget(validation_);
    detected_ = themedLabel(t("chat.input.speech.wake_detected", "已检测到唤醒词"), styleLook(&TextTheme::titleSmall, schemeColorOf(&ColorScheme::primary)));
    column->addWidget(detected_);
    column->addStretch(1);
    return body;
}

bool VoiceAssistantInputSettingsDialog::editable() const
{
    return flow_->seams().activation->state().enabled && !flow_->testing();
}

void VoiceAssistantInputSettingsDialog::refresh()
{
    const VoiceAssistantActivationView activation = flow_->seams().activation->state();
    const VoiceInputSettingsDraft& draft = flow_->state();
    const bool canEdit = editable();

    master_->setChecked(activation.enabled);
    master_->setEnabled(activation.ready && !draft.saving);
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
    asrModel_->setCurrentIndex(draft.asrModelId.isEmpty() ? -1 : asrModel_->findData(draft.asrModelId));
    asrModel_->setEnabled(canEdit);
    if (sherpa_) {
        sherpa_->setControlsEnabled(canEdit);
    }
    asrHelp_->setEnabled(!speech_->asrModelHelp().trimmed().isEmpty());

    error_->setText(speech_->error().value_or(QString()));
    error_->setVisible(speech_->error().has_value());
    const auto selected = flow_->selectedAsrModel();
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
    if (phrase_->lineEdit()->text() != draft.phrase) {
        phrase_->lineEdit()->setText(draft.phrase);
    }
    wake_->setChecked(draft.wakeEnabled);
    wake_->setEnabled(canEdit);
    validation_->setText(draft.message.value_or(QString()));
    validation_->setVisible(draft.message.has_value());
    detected_->setVisible(draft.wakeDetected);

    if (flow_->testing()) {
        test_->setText(t("chat.input.speech.wake_test_stop", "停止测试"));
        setButtonIcon(test_, AppIcon::stop);
    } else {
        test_->setText(t("chat.input.speech.wake_test_start", "测试唤醒词"));
        setButtonIcon(test_, AppIcon::graphicEq);
    }
    const bool ready = flow_->capabilitiesReady();
    test_->setEnabled(!draft.saving && activation.enabled && draft.wakeEnabled && ready);
    cancel_->setEnabled(!draft.saving);
    save_->setEnabled(!draft.saving && activation.enabled && ready);
}

QCoro::Task<void> VoiceAssistantInputSettingsDialog::saveAndClose()
{
    const QPointer<VoiceAssistantInputSettingsDialog> self(this);
    auto saving = flow_->save();
    const bool accepted = co_await std::move(saving);
    if (accepted && self) {
        finishWith(true);
    }
}

void VoiceAssistantInputSettingsDialog::showAsrHelp()
{
    openSpeechModelHelpDialog(this, t("chat.input.speech.asr_help_title", "ASR 模型说明"), speech_->asrModelHelp(),
        QStringLiteral("llm_speech_asr_model_help_text"), t("common.close", "关闭"));
}

} // namespace tolvane
