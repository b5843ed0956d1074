/*
 * Builds the strip once and from then on derives its look in refresh(), which reads the recording
 * providers and compares the recorded meeting with meetingId_. Provider changes, a new meeting and
 * a new status all end in that one method, so no caller has to update single widgets. Pause,
 * resume and interpretation go straight to the recording controller, while start and stop go
 * through flow_, which puts its questions to the user through the dialogs made in questions(). The
 * device views are made again when their set changes and merely laid out again when the width form
 * changes.
 */
#include "features/meeting/presentation/widgets/recording_controls.h"

#include "features/meeting/domain/models/meeting_enums.h"
#include "features/meeting/domain/models/utterance_item.h"
#include "features/meeting/presentation/postprocess/progress_panel.h"
#include "features/meeting/state/recording/recording_providers.h"
#include "features/meeting/state/recording/recording_controller_provider.h"
#include "features/meeting/state/recording/recording_flow.h"
#include "features/meeting/presentation/widgets/audio_processing_settings.h"
#include "features/meeting/presentation/widgets/recording_controls_components.h"

#include "features/translation/presentation/widgets/translation_operation_panel.h"

#include "core/async/guarded_launch.h"
#include "core/i18n/tr.h"
#include "core/privacy/audio/audio_consent_service.h"
#include "core/privacy/audio/request_audio_consent.h"
#include "core/state/provider_container.h"
#include "core/theme/status_visual_theme.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/clear_layout.h"
#include "core/widgets/layout/width_form.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/dialogs/app_dialog.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {


QString recordingTimerText(std::int64_t elapsedMs)
{
    return formatElapsedMs(elapsedMs);
}

namespace {

// The one width step given to WidthForm below; form 0, the narrow side of it, is what the strip
// treats as compact.
constexpr int kCompactBelow = 600;

QPushButton* controlButton(const QString& glyph, const QString& label, const QString& key)
{
    auto* button = appButton(ButtonVariant::outlined, label, key);
    setButtonGlyph(button, glyph);
    return button;
}

} // namespace

// questions() runs here in the initializer list, before any child widget exists. That works
// because its lambdas just capture `this` and touch the strip when they are asked. The flow is a
// Qt child of the strip, so it is deleted along with it.
RecordingControls::RecordingControls(ProviderContainer& scope, QString meetingId, int meetingStatus,
    std::function<void()> onSummaryRequested, QWidget* parent)
    : QWidget(parent), scope_(scope), meetingId_(std::move(meetingId)), meetingStatus_(meetingStatus),
      flow_(new RecordingFlow(scope, questions(), std::move(onSummaryRequested), this))
{
    setObjectName(QStringLiteral("meeting_recording_controls"));
    attachRecordingTranscript(scope_);
    auto* column = columnLayout(this, {12, 6, 12, 8}, 8);

    errorRow_ = new QWidget;
    auto* errorLine = rowLayout(errorRow_, {0, 0, 0, 0});
    errorLine->addWidget(glyphLabel(QStringLiteral("error_outline"), 16, [](const ThemeData& t) { return statusVisualOf(t).error; }));
    errorText_ = themedLabel(QString(), styleLook(&TextTheme::bodySmall, [](const ThemeData& t) { return statusVisualOf(t).error; }),
        QStringLiteral("meeting_recording_error"));
    errorLine->addWidget(errorText_, 1);
    column->addWidget(errorRow_);
    column->addWidget(new TranslationOperationPanel(scope_, TranslationEntry::meetingLive));
    column->addWidget(new TranslationOperationPanel(scope_, TranslationEntry::meetingPostprocess));
    column->addWidget(new MeetingPostprocessProgressPanel(scope_));

    // A plain QBoxLayout rather than a QHBoxLayout, because arrangeDevices() flips its direction
    // between side by side and stacked. The timer and buttons sit in a nested row, so they stay
    // horizontal when the devices move above them.
    controlsRow_ = new QBoxLayout(QBoxLayout::LeftToRight);
    controlsRow_->setSpacing(8);
    devices_ = new QWidget;
    devices_->setObjectName(QStringLiteral("meeting_recording_devices"));
    controlsRow_->addWidget(devices_);
    auto* row = rowLayout(8);
    controlsRow_->addLayout(row, 1);
    timer_ = themedLabel(QString(), [](const ThemeData& t) {
        TextLook look = sizeLook(16, 600, [](const ThemeData& theme) { return statusVisualOf(theme).error; })(t);
        look.font.setFamily(QStringLiteral("monospace"));
        return look;
    }, QStringLiteral("meeting_recording_timer"));
    // The fixed width and the monospace family keep the rest of the row still while the digits
    // change and when an hour part appears.
    timer_->setFixedWidth(88);
    row->addWidget(timer_);
    row->addStretch(1);
    interpretation_ = appIconButton(IconButtonVariant::standard, QStringLiteral("volume_off"), QString(),
        QStringLiteral("meeting_interpretation_button"));
    connect(interpretation_, &QToolButton::clicked, this,
        [this] { launchGuarded(scope_.read(recordingControllerProvider)->toggleInterpretation()); });
    row->addWidget(interpretation_);
    start_ = appButton(ButtonVariant::danger, QString(), QStringLiteral("meeting_start_recording_button"));
    connect(start_, &QPushButton::clicked, this, [this] { launchGuarded(start()); });
    pause_ = controlButton(QStringLiteral("pause"), tolvane::tr(QStringLiteral("meeting.recording.pause"), QStringLiteral("暂停录制")),
        QStringLiteral("meeting_pause_recording_button"));
    connect(pause_, &QPushButton::clicked, this,
        [this] { launchGuarded(scope_.read(recordingControllerProvider)->pauseRecording()); });
    resume_ = controlButton(QStringLiteral("play_arrow"), tolvane::tr(QStringLiteral("meeting.recording.resume"), QStringLiteral("继续录制")),
        QStringLiteral("meeting_resume_recording_button"));
    connect(resume_, &QPushButton::clicked, this,
        [this] { launchGuarded(scope_.read(recordingControllerProvider)->resumeRecording()); });
    stop_ = controlButton(QStringLiteral("stop"), tolvane::tr(QStringLiteral("meeting.recording.stop"), QStringLiteral("停止录制")),
        QStringLiteral("meeting_stop_recording_button"));
    connect(stop_, &QPushButton::clicked, this, [this] { launchGuarded(confirmStop()); });
    for (QPushButton* button : {start_, pause_, resume_, stop_})
        row->addWidget(button);
    column->addLayout(controlsRow_);

    // All six watches run the same full refresh(), which reads current state instead of taking a
    // changed value. The order in which related providers notify therefore does not matter for the
    // final look.
    stateWatch_ = scope_.listen(recordingStateProvider, this, [this] { refresh(); });
    errorWatch_ = scope_.listen(recordingLastErrorProvider, this, [this] { refresh(); });
    elapsedWatch_ = scope_.listen(recordingElapsedProvider, this, [this] { refresh(); });
    meetingWatch_ = scope_.listen(recordingMeetingIdProvider, this, [this] { refresh(); });
    snapshotWatch_ = scope_.listen(meetingLiveSnapshotProvider, this, [this] { refresh(); });
    settingsWatch_ = scope_.listen(meetingAudioSettingsProvider, this, [this] { refresh(); });
    // A form change that arrives before the first refresh() finds devicesShown_ still false: it
    // sets the direction, has no selectors to lay out and hides the device area. The remembered
    // devicesCompact_ then applies when the views are made.
    auto* form = new WidthForm(this, {kCompactBelow});
    form->follow(this, [this](int taken) {
        devicesCompact_ = taken == 0;
        arrangeDevices();
    });
    refresh();
    loadMeeting();
}

// The load waits for the event loop, so the constructor or setMeeting() returns before the
// controller is asked for anything. With `this` as the timer's context, a strip destroyed in the
// meantime drops the call. If meeting A is followed by B before the loop turns, A's call sees that
// its captured id differs from meetingId_ and returns, and B's call loads B.
void RecordingControls::loadMeeting()
{
    QTimer::singleShot(0, this, [this, meetingId = meetingId_] {
        if (meetingId != meetingId_)
            return;   // another meeting given since: its own load follows
        auto controller = scope_.read(recordingControllerProvider);
        launchGuarded(controller->refreshInputDevices());
        launchGuarded(controller->loadPostprocess(meetingId_));
    });
}

// The status is stored first because refresh() reads it on both paths. The same id again counts as
// a status update and starts no new load; a different id refreshes at once and loads later.
void RecordingControls::setMeeting(QString meetingId, int meetingStatus)
{
    meetingStatus_ = meetingStatus;
    if (meetingId == meetingId_) {
        refresh();
        return;
    }
    meetingId_ = std::move(meetingId);
    refresh();
    loadMeeting();
}

void RecordingControls::setMeetingStatus(int meetingStatus)
{
    meetingStatus_ = meetingStatus;
    refresh();
}

// Safe to repeat at any time, since it sets widgets from provider state and the two meeting
// fields. The elapsed time also triggers it, so anything costly or disruptive here has to be
// guarded by a change check, as the device rebuild is.
void RecordingControls::refresh()
{
    const RecordingState state = scope_.read(recordingStateProvider).state();
    const std::optional<QString> recording = scope_.read(recordingMeetingIdProvider).state();
    const std::optional<QString> error = scope_.read(recordingLastErrorProvider).state();
    // At most one of these two flags is true. With A being recorded, a strip for B gets
    // otherRecording and shows a disabled start button, while a strip for A gets thisRecording and
    // shows the timer and stop. If the state is not idle but no meeting id is set, both are false,
    // and neither start nor stop is shown.
    const bool otherRecording = recording && *recording != meetingId_ && state != RecordingState::idle;
    const bool thisRecording = recording == meetingId_ && state != RecordingState::idle;
    // This relies on the order of the MeetingStatus values: completed and whatever ranks above it
    // count as ended, so a new status placed after it would disable starting too.
    const bool ended = meetingStatus_ >= static_cast<int>(MeetingStatus::completed);

    errorRow_->setVisible(error.has_value());
    errorText_->setText(error.value_or(QString()));
    timer_->setVisible(thisRecording);
    timer_->setText(recordingTimerText(scope_.read(recordingElapsedProvider).state()));
    setLabelColor(timer_, state == RecordingState::paused ? statusVisual(this).warning : statusVisual(this).error);

    // The start button doubles as a status label: it stays visible but disabled when the meeting
    // has ended or another one is being recorded. If both hold, the completed text wins because it
    // is tested first.
    const bool showStart = state == RecordingState::idle || otherRecording;
    start_->setVisible(showStart);
    start_->setEnabled(!ended && !otherRecording);
    start_->setText(ended ? tolvane::tr(QStringLiteral("meeting.recording.completed"), QStringLiteral("会议已完成"))
            : otherRecording ? tolvane::tr(QStringLiteral("meeting.recording.other_recording"), QStringLiteral("其他会议录制中"))
                             : tolvane::tr(QStringLiteral("meeting.recording.start"), QStringLiteral("开始录制")));
    setButtonGlyph(start_, ended ? QStringLiteral("check") : QStringLiteral("mic"));
    const auto snapshot = scope_.read(meetingLiveSnapshotProvider).state();
    // The snapshot may be empty, so its test has to come first. `enabled` builds on `available`,
    // which means the second dereference is reached only with a snapshot present, and a
    // switched-on flag without availability still shows as off.
    const bool available = snapshot && snapshot->interpretation_available();
    const bool enabled = available && snapshot->interpretation_enabled();
    interpretation_->setVisible(thisRecording);
    interpretation_->setEnabled(available);
    interpretation_->setToolTip(!available ? tolvane::tr(QStringLiteral("meeting.interpretation.unavailable"), QStringLiteral("请先开启双语字幕并安装语音模型"))
            : enabled ? tolvane::tr(QStringLiteral("meeting.interpretation.disable"), QStringLiteral("关闭耳机实时翻译"))
                      : tolvane::tr(QStringLiteral("meeting.interpretation.enable"), QStringLiteral("开启耳机实时翻译")));
    const bool speaking = snapshot && snapshot->interpretation_state() == brivanta::facade::meeting::MEETING_INTERPRETATION_STATE_SPEAKING;
    // The icon shows two things at once: the glyph tells whether interpretation is on, and the
    // success colour that it is speaking right now. It is drawn for the current pixel ratio and
    // theme, and drawn again at the next refresh().
    interpretation_->setIcon(QIcon(glyphPixmap(enabled ? QStringLiteral("volume_up") : QStringLiteral("volume_off"), 20,
        speaking ? statusVisual(this).success : themeOf(this).colorScheme.onSurfaceVariant, devicePixelRatioF())));

    const bool showDevices = state == RecordingState::idle && !otherRecording;
    const bool headphone = scope_.read(meetingAudioSettingsProvider).state().headphoneTranslation;
    // Rebuilding replaces the drop-downs, which would disturb a list the user has open, so it
    // happens just when the devices appear or disappear or the output selector is added or
    // removed. Both fields are stored before the call because rebuildDevices() reads them.
    if (showDevices != devicesShown_ || headphone != devicesHeadphone_) {
        devicesShown_ = showDevices;
        devicesHeadphone_ = headphone;
        rebuildDevices();
    }
    pause_->setVisible(thisRecording && state == RecordingState::recording);
    resume_->setVisible(thisRecording && state == RecordingState::paused);
    stop_->setVisible(thisRecording);
}

// In the compact form the selector width follows the strip's width, so it has to be recomputed
// here. The wide form uses a fixed 220 and needs nothing.
void RecordingControls::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (devicesCompact_)
        fitSelectors();
}

// The microphone (and, with headphone interpretation, the output) and the settings button.
void RecordingControls::rebuildDevices()
{
    // The pointers are cleared together with the widgets they name, so that arrangeDevices() and
    // fitSelectors() cannot reach a retired view. While devicesShown_ is false the list stays
    // empty and audioSettings_ stays null.
    dropLayout(devices_, LayoutWidgets::retire);
    selectors_.clear();
    audioSettings_ = nullptr;
    if (devicesShown_) {
        selectors_.append(new MeetingDeviceSelector(scope_, false, 220, devices_));
        if (devicesHeadphone_)
            selectors_.append(new MeetingDeviceSelector(scope_, true, 220, devices_));
        audioSettings_ = new AudioProcessingSettingsButton(scope_, devices_);
    }
    arrangeDevices();
}

// In the compact form each selector takes the whole width less its icon and button.
void RecordingControls::arrangeDevices()
{
    controlsRow_->setDirection(devicesCompact_ ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    // The old layout has to go before a new one is set, because a widget holds one layout at a
    // time. The selectors themselves survive, so a change of width loses neither their list nor
    // their choice.
    layOutAgain(devices_, [this] {
        if (!devicesShown_)
            return;
        QLayout* layout = devicesCompact_ ? static_cast<QLayout*>(new FlowLayout(8, 8, devices_)) : new QHBoxLayout(devices_);
        layout->setContentsMargins(0, 0, 0, 0);
        for (MeetingDeviceSelector* selector : std::as_const(selectors_))
            layout->addWidget(selector);
        layout->addWidget(audioSettings_);
    });
    // The widths depend on the form just applied, so they are set after the layout is in place.
    fitSelectors();
    devices_->setVisible(devicesShown_);
}

void RecordingControls::fitSelectors()
{
    // MeetingDeviceSelector clamps the result to 120–260 for its drop-down. In the compact form a
    // strip 250 wide gives 214, one 400 wide gives 364 and ends at 260, and one 150 wide gives 114
    // and ends at 120. The qMax keeps the value from going negative on a strip narrower than 36.
    const int width = devicesCompact_ ? qMax(0, this->width() - 36) : 220;
    for (MeetingDeviceSelector* selector : std::as_const(selectors_))
        selector->setWidth(width);
}

// Passes the meeting shown at the moment of the call, so a later setMeeting() does not change what
// this start was asked for.
QCoro::Task<void> RecordingControls::start()
{
    return flow_->start(meetingId_);
}

QCoro::Task<void> RecordingControls::confirmStop()
{
    return flow_->stop();
}

// Supplies the user-facing side of the recording flow, which keeps dialogs and their texts out of
// RecordingFlow. The lambdas use the strip as dialog parent through a plain `this`, so they must
// not be called once the strip is gone.
RecordingQuestions RecordingControls::questions()
{
    RecordingQuestions asked;
    asked.consent = [this](AudioConsentService& service) { return requestAudioConsent(this, service, AudioConsentFeature::meeting); };
    asked.confirmStop = [this] {
        const QString stopText = tolvane::tr(QStringLiteral("meeting.recording.stop"), QStringLiteral("停止录制"));
        DangerOptions options;
        options.confirmLabel = stopText;
        options.confirmKey = QStringLiteral("meeting_stop_recording_confirm");
        return AppDialog::confirmDanger(this, stopText,
            tolvane::tr(QStringLiteral("meeting.recording.confirm_stop"), QStringLiteral("确定停止录制吗？录音文件将自动保存。")), options);
    };
    asked.offerSummary = [this] {
        ConfirmOptions later;
        later.cancelLabel = tolvane::tr(QStringLiteral("meeting.recording.summary_later"), QStringLiteral("稍后再说"));
        return AppDialog::confirm(this, tolvane::tr(QStringLiteral("meeting.recording.summary_title"), QStringLiteral("生成会议总结")),
            tolvane::tr(QStringLiteral("meeting.recording.summary_prompt"),
                QStringLiteral("是否需要使用 AI 对会议内容进行总结提炼？\n\n总结将基于全部发言记录自动生成，您也可以稍后在会议详情中手动生成。")),
            tolvane::tr(QStringLiteral("meeting.recording.summary_now"), QStringLiteral("立即生成")), later);
    };
    return asked;
}

} // namespace tolvane
