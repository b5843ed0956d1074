/*
 * Shows one meeting at a time and keeps its header, summary panel and recording controls in step
 * with three providers. The constructor builds the widgets once and subscribes to the meeting
 * list, the UI state and the recording state; a change in one of them runs the same refresh, which
 * reads everything again instead of applying a difference. A new meeting id is stored first and
 * then handed to the parts. summaryMeeting_ remembers which meeting the summary panel was started
 * for, so repeated refreshes do not start it again.
 */
#include "features/meeting/presentation/pages/meeting_detail_view.h"

#include "features/meeting/state/meeting_providers.h"
#include "features/meeting/state/meeting_ui_notifier.h"
#include "features/meeting/state/recording/recording_providers.h"
#include "features/meeting/presentation/widgets/meeting_summary_panel.h"
#include "features/meeting/presentation/widgets/recording_controls.h"
#include "features/meeting/presentation/widgets/speaker_management_dialog.h"
#include "features/meeting/presentation/widgets/utterance_list_view.h"

#include "core/i18n/tr.h"
#include "core/state/provider_container.h"
#include "core/theme/status_visual_theme.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/cards/tinted_box.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {

// Null means either that the list has no value yet or that no row has this id, and the callers
// fall back the same way for both. The pointer leads into the list itself, so use it at once and
// do not keep it across a change of the list.
const MeetingInfo* findMeeting(ProviderContainer& scope, const QString& id)
{
    if (const MeetingList* list = scope.read(meetingListProvider).state().valueOrNull()) {
        for (const auto& meeting : *list) {
            if (meeting.id == id)
                return &meeting;
        }
    }
    return nullptr;
}

// The button draws its glyph in the theme's colours itself, on every switch of theme.
void setGlyph(QToolButton* button, const QString& glyph)
{
    // Passes on the tooltip the button has now, so refresh sets the tooltip before the glyph; the
    // other way round this would hand over the previous text.
    setIconButtonGlyph(button, glyph, button->toolTip());
}

} // namespace

MeetingDetailView::MeetingDetailView(ProviderContainer& scope, QString meetingId, QWidget* parent)
    : QWidget(parent), scope_(scope), meetingId_(std::move(meetingId))
{
    setObjectName(QStringLiteral("meeting_detail"));
    auto* column = columnLayout(this, {0, 0, 0, 0}, 0);

    auto* header = rowLayout({6, 6, 8, 6}, 6);
    listButton_ = appIconButton(IconButtonVariant::standard, QStringLiteral("menu_open"), QString(),
        QStringLiteral("meeting_toggle_list_button"));
    // compact_ is looked at on the click, not when connecting, so one button serves both layouts.
    connect(listButton_, &QToolButton::clicked, this, [this] {
        if (compact_)
            emit openDrawerRequested();
        else
            scope_.read(meetingUIProvider).toggleList();
    });
    header->addWidget(listButton_);
    dot_ = new TintedBox([](const ThemeData& t) { return statusVisualOf(t).error; }, 5);
    dot_->setObjectName(QStringLiteral("meeting_recording_dot"));
    dot_->setFixedSize(10, 10);
    header->addWidget(dot_);
    title_ = themedElidedLabel(QString(), 1, styleLook(&TextTheme::titleMedium, onSurface(), 1.0, 600),
        QStringLiteral("meeting_detail_title"));
    header->addWidget(title_, 1, Qt::AlignVCenter);
    auto* speakers = appIconButton(IconButtonVariant::standard, QStringLiteral("people"),
        tolvane::tr(QStringLiteral("meeting.speaker_mgmt"), QStringLiteral("说话人管理")), QStringLiteral("meeting_speaker_manage_button"));
    // Reads meetingId_ on the click, so the dialog opens for the current meeting even after
    // setMeeting has changed it.
    connect(speakers, &QToolButton::clicked, this, [this] { SpeakerManagementDialog::open(scope_, this, meetingId_); });
    header->addWidget(speakers);
    summaryButton_ = appIconButton(IconButtonVariant::standard, QStringLiteral("summarize"), QString(),
        QStringLiteral("meeting_toggle_summary_button"));
    connect(summaryButton_, &QToolButton::clicked, this, [this] { scope_.read(meetingUIProvider).toggleSummary(); });
    header->addWidget(summaryButton_);
    column->addLayout(header);
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    column->addWidget(line);

    column->addWidget(new UtteranceListView(scope_), 1);
    // Hidden and with summaryMeeting_ still empty, so the first refresh that has to show the panel
    // also starts it.
    summary_ = new MeetingSummaryPanel(scope_, meetingId_, false);
    summary_->hide();
    column->addWidget(summary_);
    controls_ = new RecordingControls(scope_, meetingId_, meetingStatusValue(),
        [this] { scope_.read(meetingUIProvider).requestSummary(); });
    column->addWidget(controls_);

    // refresh uses the header, the summary panel and the controls, so listening begins only once
    // they all exist. The direct call at the end fills in the present state without waiting for a
    // change.
    listWatch_ = scope_.listen(meetingListProvider, this, [this] { refresh(); });
    uiWatch_ = scope_.listen(meetingUIProvider, this, [this] { refresh(); });
    recordingWatch_ = scope_.listen(recordingStateProvider, this, [this] { refresh(); });
    refresh();
}

void MeetingDetailView::setMeeting(QString meetingId)
{
    // Choosing the same meeting again must not restart its summary or controls.
    if (meetingId == meetingId_)
        return;
    // Has to come first: leaveMeeting, meetingStatusValue and refresh all read the stored id.
    meetingId_ = std::move(meetingId);
    leaveMeeting();
    controls_->setMeeting(meetingId_, meetingStatusValue());
    refresh();
}

void MeetingDetailView::leaveMeeting()
{
    // Empty means the panel was not started or has been stopped already, so a second call does
    // nothing.
    if (!summaryMeeting_)
        return;
    // Forgetting the meeting lets the next refresh that shows the summary start it afresh, even
    // for the same id.
    summaryMeeting_.reset();
    summary_->setMeeting(meetingId_, false);
}

void MeetingDetailView::setCompact(bool compact)
{
    compact_ = compact;
    // Runs even when the value is unchanged. After leaveMeeting, choosing the same id returns
    // early from setMeeting, so it is this refresh that brings its summary back.
    refresh();
}

int MeetingDetailView::meetingStatusValue() const
{
    const MeetingInfo* meeting = findMeeting(scope_, meetingId_);
    return meeting ? static_cast<int>(meeting->status) : static_cast<int>(MeetingStatus::created);
}

void MeetingDetailView::refresh()
{
    const MeetingUIState& ui = scope_.read(meetingUIProvider).state();
    const MeetingInfo* meeting = findMeeting(scope_, meetingId_);
    title_->setText(meeting ? meeting->title : tolvane::tr(QStringLiteral("meeting.default_title"), QStringLiteral("会议")));

    if (compact_) {
        listButton_->setToolTip(tolvane::tr(QStringLiteral("meeting.open_list"), QStringLiteral("打开会议列表")));
        setGlyph(listButton_, QStringLiteral("menu"));
    } else {
        listButton_->setToolTip(ui.showList ? tolvane::tr(QStringLiteral("meeting.hide_list"), QStringLiteral("隐藏列表"))
                                            : tolvane::tr(QStringLiteral("meeting.show_list"), QStringLiteral("显示列表")));
        setGlyph(listButton_, ui.showList ? QStringLiteral("menu_open") : QStringLiteral("menu"));
    }
    listButton_->setAccessibleName(listButton_->toolTip());

    const RecordingState recording = scope_.read(recordingStateProvider).state();
    dot_->setVisible(recording != RecordingState::idle);
    // dot_ is declared as a plain QWidget; the cast holds because the constructor makes it a
    // TintedBox.
    static_cast<TintedBox*>(dot_)->setFill(recording == RecordingState::recording
            ? ColorFn([](const ThemeData& t) { return statusVisualOf(t).error; })
            : ColorFn([](const ThemeData& t) { return statusVisualOf(t).warning; }));

    const int status = meetingStatusValue();
    // Relies on the numeric order of the statuses: completed and whatever is numbered above it
    // count as ended, so the number given to a new status decides its side.
    const bool ended = status >= static_cast<int>(MeetingStatus::completed);
    summaryButton_->setVisible(!ended);
    summaryButton_->setToolTip(ui.showSummary ? tolvane::tr(QStringLiteral("meeting.hide_summary"), QStringLiteral("隐藏纪要"))
                                              : tolvane::tr(QStringLiteral("meeting.show_summary"), QStringLiteral("显示纪要")));
    summaryButton_->setAccessibleName(summaryButton_->toolTip());
    setGlyph(summaryButton_, ui.showSummary ? QStringLiteral("summarize") : QStringLiteral("description"));

    controls_->setMeetingStatus(status);
    // An ended meeting shows its summary whatever the toggle says, which is why the toggle button
    // is hidden for it.
    const bool showSummary = ui.showSummary || ended;
    // Started for the meeting as it first comes to show, as a panel made then would be.
    if (showSummary && summaryMeeting_ != meetingId_) {
        // From here on, refreshes for this meeting skip the branch, so hiding and showing the
        // panel does not start it again. The automatic generation flag is therefore read only at
        // the start.
        summaryMeeting_ = meetingId_;
        summary_->setMeeting(meetingId_, ui.autoGenerateSummary);
    }
    summary_->setVisible(showSummary);
}

} // namespace tolvane
