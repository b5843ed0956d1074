/*
 * Shows and edits the meeting's audio and subtitle settings. The button labels itself from
 * meetingAudioSettingsProvider and opens the dialog only after consent. The dialog body keeps no
 * copy of the settings: its controls write to the shared holders, whose listeners then call
 * rebuild(), which lays out the body again from what the holders now contain. The button listens
 * to the same settings holder, so its label follows a switch while the dialog is still open.
 */
#include "features/meeting/presentation/widgets/audio_processing_settings.h"

#include "features/meeting/state/recording/recording_providers.h"

#include "features/translation/presentation/widgets/selection/translation_languages.h"
#include "features/translation/presentation/widgets/selection/translation_selector.h"

#include "core/async/guarded_launch.h"
#include "core/i18n/tr.h"
#include "core/i18n/tr_literal.h"
#include "core/privacy/audio/audio_consent_service.h"
#include "core/privacy/audio/request_audio_consent.h"
#include "core/state/provider_container.h"
#include "core/theme/status_visual_theme.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/clear_layout.h"
#include "core/widgets/dialogs/dialog_parts.h"
#include "core/widgets/dialogs/responsive_dialog.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/input/switch_setting_tile.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/dialogs/titled_dialog_settings.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace tolvane {

namespace {

// Pairs of language code and the name shown, each written in its own language and so not
// translated. The "auto" choice isn't in this list; rebuild() adds it ahead of these entries.
const QList<QPair<QString, QString>>& languageNames()
{
    static const QList<QPair<QString, QString>> names{{QStringLiteral("en-US"), QStringLiteral("English")},
        {QStringLiteral("zh-CN"), QStringLiteral("简体中文")}, {QStringLiteral("ja-JP"), QStringLiteral("日本語")},
        {QStringLiteral("ko-KR"), QStringLiteral("한국어")}};
    return names;
}

// Returned without a parent; the layout it is added to gives it one.
QWidget* divider()
{
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setObjectName(QStringLiteral("meeting_audio_settings_divider"));
    return line;
}

// The capture processing note: always on, nothing to change.
QWidget* processingNote()
{
    auto* row = new QWidget;
    auto* line = rowLayout(row, {0, 4, 0, 4}, 12);
    line->addWidget(glyphLabel(QStringLiteral("graphic_eq"), 22, [](const ThemeData& t) { return t.colorScheme.primary; }));
    auto* texts = columnLayout(2);
    texts->addWidget(themedLabel(t("meeting.audio.webrtc_apm", "WebRTC 音频处理"), styleLook(&TextTheme::bodyLarge, onSurface())));
    auto* detail = themedLabel(t("meeting.audio.webrtc_apm_detail", "回声消除、降噪和自动增益由采集端 APM 统一处理"),
        styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
    detail->setWordWrap(true);
    texts->addWidget(detail);
    line->addLayout(texts, 1);
    line->addWidget(glyphLabel(QStringLiteral("check_circle"), 20, [](const ThemeData& t) { return statusVisualOf(t).success; }));
    return row;
}

} // namespace

AudioProcessingSettingsButton::AudioProcessingSettingsButton(ProviderContainer& scope, QWidget* parent)
    : QPushButton(parent), scope_(scope)
{
    setObjectName(QStringLiteral("meeting_audio_settings_button"));
    setButtonVariant(this, ButtonVariant::outlined);
    setButtonGlyph(this, QStringLiteral("tune"));
    setToolTip(t("meeting.audio.settings", "会议音频与字幕设置"));
    connect(this, &QPushButton::clicked, this, [this] { launchGuarded(open()); });
    // The listener covers later changes only in effect; the refresh() call below sets the first
    // label without waiting for one.
    settingsWatch_ = scope_.listen(meetingAudioSettingsProvider, this, [this] { refresh(); });
    refresh();
}

void AudioProcessingSettingsButton::refresh()
{
    const MeetingAudioSettings settings = scope_.read(meetingAudioSettingsProvider).state();
    // The order of the tests ranks the labels: with headphone translation and bilingual subtitles
    // both on, the button names headphone translation. The general label appears only when both
    // are off.
    setText(settings.headphoneTranslation ? t("meeting.interpretation.title", "耳机实时翻译")
            : settings.bilingualSubtitles ? t("meeting.translation.bilingual", "双语字幕")
                                          : t("meeting.audio.settings_short", "音频与字幕"));
}

QCoro::Task<void> AudioProcessingSettingsButton::open()
{
    // The button can be destroyed while the consent question is open. `self` then turns null, and
    // it is tested before `this` is used again. The container's address is taken before the wait,
    // so the code after it needn't read the scope_ member.
    QPointer self(this);
    ProviderContainer* scope = &scope_;
    auto consent = scope->read(audioConsentProvider);
    const bool accepted = co_await requestAudioConsent(this, *consent, AudioConsentFeature::meeting);
    if (accepted && self)
        openAudioProcessingSettingsDialog(this, *scope);
}

AudioProcessingSettingsContent::AudioProcessingSettingsContent(ProviderContainer& scope, QWidget* parent)
    : QWidget(parent), scope_(scope), column_(new QVBoxLayout(this))
{
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(4);
    // Three holders feed the body, and a change in any of them rebuilds all of it. A new setting
    // shown in rebuild() from another holder needs its own watch here, or the dialog would go on
    // showing the old value.
    settingsWatch_ = scope_.listen(meetingAudioSettingsProvider, this, [this] { rebuild(); });
    llmWatch_ = scope_.listen(meetingLlmCorrectionProvider, this, [this] { rebuild(); });
    originalWatch_ = scope_.listen(meetingTranslationOriginalProvider, this, [this] { rebuild(); });
    rebuild();
}

// Starts from an empty column each time, so the order of the addWidget calls is the order on
// screen. Widgets made here last only until the next rebuild, so state that must survive belongs
// in a holder.
void AudioProcessingSettingsContent::rebuild()
{
    clearLayout(column_);
    auto& holder = scope_.read(meetingAudioSettingsProvider);
    const MeetingAudioSettings settings = holder.state();
    // Applies a step to the holder's state at the moment of the change, not to the `settings` copy
    // read above, so a callback that runs later doesn't write back older values of the other
    // fields. The callbacks below capture `change` by value because this local is gone when
    // rebuild() returns; the holder itself is held by reference and must outlive them.
    const auto change = [&holder](auto step) { holder.setState(step(holder.state())); };

    column_->addWidget(processingNote());
    column_->addWidget(divider());
    auto* bilingual = new SwitchSettingTile(t("meeting.translation.bilingual", "双语字幕"),
        t("meeting.translation.segmented_detail", "Sherpa 确认一句后提交翻译，原文与译文同时显示"), settings.bilingualSubtitles,
        [change](bool on) { change([on](const MeetingAudioSettings& s) { return s.withBilingualSubtitles(on); }); });
    bilingual->setObjectName(QStringLiteral("meeting_bilingual_switch"));
    column_->addWidget(bilingual);
    auto* headphone = new SwitchSettingTile(t("meeting.interpretation.title", "耳机实时翻译"),
        t("meeting.interpretation.detail", "将稳定译文逐句播放到所选输出设备，建议使用耳机；播放声音不会写入会议录音"),
        settings.headphoneTranslation,
        [change](bool on) { change([on](const MeetingAudioSettings& s) { return s.withHeadphoneTranslation(on); }); });
    headphone->setObjectName(QStringLiteral("meeting_headphone_switch"));
    column_->addWidget(headphone);
    column_->addSpacing(8);

    // With bilingual subtitles off, only the spoken language can be chosen. With them on, the
    // translation selector and its language pair take that place, so turning the switch swaps this
    // whole section.
    if (!settings.bilingualSubtitles) {
        column_->addWidget(themedLabel(t("meeting.translation.source_language", "原始语言"),
            styleLook(&TextTheme::labelMedium, onSurfaceVariant())));
        auto* source = new QComboBox;
        source->setObjectName(QStringLiteral("meeting_source_language"));
        source->addItem(t("meeting.translation.language_auto", "自动检测"), QStringLiteral("auto"));
        for (const auto& [code, name] : languageNames())
            source->addItem(name, code);
        // findData() gives -1 for a code the list lacks, and qMax turns that into 0, the "auto"
        // entry. A stored "fr-FR" is therefore shown as automatic detection, while the stored
        // value stays as it is until the user picks an entry.
        source->setCurrentIndex(qMax(0, source->findData(settings.sourceLanguage)));
        // activated fires only on a user's choice, so the setCurrentIndex() call above can't write
        // to the holder and set off another rebuild.
        connect(source, &QComboBox::activated, this, [change, source](int index) {
            const QString code = source->itemData(index).toString();
            change([code](const MeetingAudioSettings& s) { return s.withSourceLanguage(code); });
        });
        column_->addWidget(source);
    } else {
        // The note appears only while an original task is held; otherwise the section begins with
        // the selector.
        if (const auto original = scope_.read(meetingTranslationOriginalProvider).state()) {
            auto* note = themedLabel(tolvane::tr(QStringLiteral("translation.restart.original"),
                QStringLiteral("原任务：{target} · {source} → {language}；重启需重新选择并批准"),
                {{QStringLiteral("target"), QString::fromStdString(original->target().display_name())},
                    {QStringLiteral("source"), QString::fromStdString(original->source_language())},
                    {QStringLiteral("language"), QString::fromStdString(original->target_language())}}),
                styleLook(&TextTheme::bodySmall, onSurfaceVariant()), QStringLiteral("meeting_translation_original"));
            note->setWordWrap(true);
            // The text carries a target name and language codes that come from data. Plain text
            // keeps markup in them from being interpreted: a name such as "<b>x</b>" is shown
            // letter by letter.
            note->setTextFormat(Qt::PlainText);
            column_->addWidget(note);
        }
        column_->addWidget(new TranslationSelector(scope_, TranslationEntry::meetingLive));
        column_->addSpacing(8);
        // Each callback changes one side of the pair through `change`. The source goes through
        // withTranslationSource here, not the withSourceLanguage used by the combo box above.
        auto* languages = new TranslationLanguages(scope_, TranslationEntry::meetingLive,
            [change](const QString& code) { change([code](const MeetingAudioSettings& s) { return s.withTranslationSource(code); }); },
            [change](const QString& code) { change([code](const MeetingAudioSettings& s) { return s.withTargetLanguage(code); }); });
        languages->setCodes(settings.sourceLanguage, settings.targetLanguage);
        column_->addWidget(languages);
    }

    column_->addWidget(divider());
    // The correction switch has a holder of its own, apart from MeetingAudioSettings, and is shown
    // whether subtitles are on or off.
    auto& llm = scope_.read(meetingLlmCorrectionProvider);
    auto* correction = new SwitchSettingTile(t("meeting.postprocess.llm_correction", "LLM 局部校正"),
        t("meeting.postprocess.llm_correction_detail", "仅校正低置信度或 Sherpa 与 Qwen 有分歧的短窗口"), llm.state(),
        [&llm](bool on) { llm.setState(on); });
    correction->setObjectName(QStringLiteral("meeting_llm_correction_switch"));
    column_->addWidget(correction);
}

// Returns as soon as the dialog is shown. The dialog deletes itself on close, so a caller that
// keeps the pointer must not use it after that. The OK button only closes: the switches and
// selectors have already written their values.
ResponsiveDialog* openAudioProcessingSettingsDialog(QWidget* parent, ProviderContainer& scope)
{
    auto* content = new AudioProcessingSettingsContent(scope);
    auto* ok = appButton(ButtonVariant::filled, t("common.ok", "确定"), QStringLiteral("meeting_audio_settings_ok"));
    auto* dialog = new ResponsiveDialog(parent,
        titledDialogSettings(t("meeting.audio.settings", "会议音频与字幕"), content, {ok}, {.scrollable = true}));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(ok, &QPushButton::clicked, dialog, [dialog] { dialog->finishWith(true); });
    dialog->show();
    return dialog;
}

} // namespace tolvane
