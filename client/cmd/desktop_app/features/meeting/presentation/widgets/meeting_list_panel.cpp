/*
 * Turns the state of meetingListProvider and selectedMeetingIdProvider into one visible view out
 * of four that are built up front. The constructor builds the views, then listens to both
 * providers, and a change in either runs showState(), which picks the view and syncs the tiles. A
 * tap, a confirmed delete and a scroll near the end call the notifiers, and the panel follows the
 * state that comes back. The delete flow is a coroutine that may outlast the panel, so it looks at
 * the panel again after each wait.
 */
#include "features/meeting/presentation/widgets/meeting_list_panel.h"

#include "core/widgets/layout/scroll_tab_stop.h"
#include "features/meeting/domain/models/meeting_errors.h"
#include "features/meeting/state/meeting_providers.h"
#include "features/meeting/state/recording/recording_providers.h"
#include "features/meeting/presentation/widgets/meeting_list_tile.h"

#include "core/async/guarded_launch.h"
#include "core/feedback/app_feedback_notifier.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/tr.h"
#include "core/state/provider_container.h"
#include "core/widgets/binding/bound_part.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/centred_content_holder.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/layout/keyed_widgets.h"
#include "core/widgets/dialogs/app_dialog.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/feedback/shimmer.h"
#include "core/widgets/text/themed_text.h"

#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace tolvane {

namespace {

// Pixels left below the visible part. With a scroll maximum of 1000, a value of 880 leaves 120 and
// asks for nothing; 881 leaves 119 and asks for the next page.
constexpr int kLoadMoreDistance = 120;

// Twelve rows of 48 px without gaps, plus margins of 4 px above and below, come to 584 px. The
// stretch takes what a taller panel leaves over, so the rows keep their height.
QWidget* skeleton()
{
    auto* rows = new QWidget;
    auto* column = columnLayout(rows, {8, 4, 8, 4}, 0);
    for (int i = 0; i < 12; ++i) {
        auto* tile = new ShimmerListTile(32, 140, 100);
        tile->setFixedHeight(48);
        column->addWidget(tile);
    }
    column->addStretch(1);
    auto* shimmer = new ShimmerLoading(rows);
    shimmer->setObjectName(QStringLiteral("meeting_list_skeleton"));
    return shimmer;
}

} // namespace

MeetingListPanel::MeetingListPanel(ProviderContainer& scope, QWidget* parent) : QWidget(parent), scope_(scope)
{
    setObjectName(QStringLiteral("meeting_list_panel"));
    auto* body = columnLayout(this, {0, 0, 0, 0});
    skeleton_ = skeleton();
    body->addWidget(skeleton_);

    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("meeting_list_error"));
    box->setMaximumWidth(320);
    auto* column = columnLayout(box, 8);
    column->addWidget(glyphLabel(QStringLiteral("error_outline"), 40, [](const ThemeData& t) { return t.colorScheme.error; }), 0,
        Qt::AlignHCenter);
    auto* title = themedElidedLabel(QString(), 2, styleLook(&TextTheme::titleSmall, onSurface()));
    bindText(title, {}, [] { return tolvane::tr(QStringLiteral("meeting.list.load_failed"), QStringLiteral("会议列表加载失败")); });
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    // Left empty here: showState() fills it with the text for the error at hand before it shows
    // the view.
    failureDetail_ = themedElidedLabel(QString(), 3, styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
    failureDetail_->setAlignment(Qt::AlignCenter);
    column->addWidget(failureDetail_);
    auto* retry = appButton(ButtonVariant::filled, QString(), QStringLiteral("meeting_list_retry_button"));
    bindText(retry, {}, [] { return tolvane::tr(QStringLiteral("common.retry"), QStringLiteral("重试")); });
    setButtonIcon(retry, AppIcon::refresh);
    connect(retry, &QPushButton::clicked, this, [this] { scope_.invalidate(meetingListProvider); });
    column->addWidget(retry, 0, Qt::AlignHCenter);
    failure_ = centredContentHolder(box);
    body->addWidget(failure_);

    auto* emptyBox = new QWidget;
    auto* emptyColumn = new QVBoxLayout(emptyBox);
    emptyColumn->addWidget(glyphLabel(QStringLiteral("inbox"), 40, onSurfaceVariant()), 0, Qt::AlignHCenter);
    auto* emptyText = themedElidedLabel(QString(), 2, styleLook(&TextTheme::bodyMedium, onSurfaceVariant()));
    bindText(emptyText, {}, [] { return tolvane::tr(QStringLiteral("meeting.empty_list"), QStringLiteral("暂无会议记录")); });
    emptyText->setAlignment(Qt::AlignCenter);
    emptyColumn->addWidget(emptyText);
    empty_ = centredContentHolder(emptyBox);
    body->addWidget(empty_);

    auto* rows = new QWidget;
    rows_ = columnLayout(rows, {6, 4, 6, 4}, 2);
    more_ = new CircularProgress(20, 2, palette().color(QPalette::Highlight));
    more_->setObjectName(QStringLiteral("meeting_list_more_row"));
    rows_->addWidget(more_, 0, Qt::AlignHCenter);
    // Keeps a short list at the top instead of spreading its rows over the whole height.
    rows_->addStretch(1);
    scroll_ = new QScrollArea;
    scroll_->setObjectName(QStringLiteral("meeting_list_scroll"));
    followContentForTabStop(scroll_);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setWidget(rows);
    scroll_->viewport()->setAutoFillBackground(false);
    // Has to come after setWidget(), which turns autoFillBackground on for the widget it takes.
    // Set earlier, it would be undone and the rows would paint their own background over the
    // panel's.
    rows->setAutoFillBackground(false);
    connect(scroll_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { onScroll(); });
    body->addWidget(scroll_);

    tiles_ = std::make_unique<KeyedWidgets<MeetingInfo, MeetingListTile>>(KeyedWidgets<MeetingInfo, MeetingListTile>::Parts{
        // The mark of a meeting being recorded is drawn smaller than the others: its own row.
        .keyOf = [](const MeetingInfo& meeting) {
            // A meeting with id "m1" has the key "m1", the separator and "1" while recording, and
            // ends in "0" in any other status. Going from paused to recording therefore changes
            // the key and calls for another tile, while paused to completed keeps the key and goes
            // through update. This matters because a tile's setMeeting() changes its mark but not
            // the mark's size.
            return meeting.id + QChar(0x1f) + QString::number(int(meeting.status == MeetingStatus::recording));
        },
        .make = [this](const MeetingInfo& meeting) {
            return new MeetingListTile(meeting, isSelected(meeting),
                [this](const MeetingInfo& tapped) { scope_.read(selectedMeetingIdProvider).setState(tapped.id); },
                [this](const MeetingInfo& chosen) { confirmDelete(chosen); });
        },
        .update = [this](MeetingListTile* tile, const MeetingInfo& meeting) { tile->setMeeting(meeting, isSelected(meeting)); }});

    // tiles_ has to exist before this point, as showState() syncs it. The selection is watched as
    // well because each tile is given its selected flag in make and update. Both subscriptions are
    // declared after tiles_ and so are destroyed before it.
    listWatch_ = scope_.listen(meetingListProvider, this, [this] { showState(); });
    selectionWatch_ = scope_.listen(selectedMeetingIdProvider, this, [this] { showState(); });
    showState();
}

// Defined here because the header only declares MeetingInfo and MeetingListTile, while destroying
// tiles_ is compiled where both are complete.
MeetingListPanel::~MeetingListPanel() = default;

bool MeetingListPanel::isSelected(const MeetingInfo& meeting) const
{
    return scope_.read(selectedMeetingIdProvider).state() == meeting.id;
}

// Picks the view in a fixed order: the skeleton only while loading with no value yet, then the
// error, then the empty text, else the rows. A reload that still has its value and no error thus
// stays on the rows and does not flash the skeleton. An error wins even when an older value is
// there.
void MeetingListPanel::showState()
{
    MeetingListNotifier& list = scope_.read(meetingListProvider);
    const MeetingListState& state = list.state();
    QWidget* shown = scroll_;
    // A named local, so that meetings has something to refer to when the state holds no value. It
    // must live as long as that reference.
    const MeetingList none;
    const MeetingList& meetings = state.hasValue() ? state.value() : none;
    if (!state.hasValue() && state.isLoading()) {
        shown = skeleton_;
    } else if (state.hasError()) {
        failureDetail_->setText(meetingUserVisibleError(state.error()));
        shown = failure_;
    } else if (meetings.empty()) {
        shown = empty_;
    }
    // A reload under way or failed keeps the rows it had, out of sight, for the list that comes
    // after it.
    if (shown == scroll_ || shown == empty_) {
        // The empty list is synced too, so that tiles_ learns that the last meetings are gone.
        placeInOrder(rows_, tiles_->sync(QList<MeetingInfo>(meetings.begin(), meetings.end())));
    }
    more_->setVisible(shown == scroll_ && list.hasMore());
    // shown is one of these four, so exactly one of them ends up visible.
    for (QWidget* view : {skeleton_, failure_, empty_, static_cast<QWidget*>(scroll_)}) {
        view->setVisible(view == shown);
    }
}

// Remembers nothing between calls: the distance to the end and hasMore() are read afresh on each
// change of the scroll value.
void MeetingListPanel::onScroll()
{
    const QScrollBar* bar = scroll_->verticalScrollBar();
    MeetingListNotifier& list = scope_.read(meetingListProvider);
    if (bar->maximum() - bar->value() < kLoadMoreDistance && list.hasMore())
        launchGuarded(list.loadMore());
}

void MeetingListPanel::confirmDelete(const MeetingInfo& meeting)
{
    // Checked before the dialog opens, so the user is told at once and is not asked to confirm
    // something that will be refused.
    if (scope_.read(recordingMeetingIdProvider).state() == meeting.id) {
        scope_.read(appFeedbackProvider)
            .warning(tolvane::tr(QStringLiteral("meeting.list.recording_delete_blocked"), QStringLiteral("正在录制中，无法删除")));
        return;
    }
    // The argument refers to the tile's own meeting, which a list update can change or destroy
    // while the dialog is open. The id and the finished message are copied before the first wait.
    const QString id = meeting.id;
    const QString message = tolvane::tr(QStringLiteral("meeting.confirm_delete_irreversible"),
        QStringLiteral("确定删除会议「{title}」吗？\n此操作不可恢复。"), {{QStringLiteral("title"), meeting.title}});
    QPointer<MeetingListPanel> self(this);
    // Captures nothing and takes all it needs as parameters on purpose. A coroutine copies its
    // parameters into its own frame, whereas captures live in the lambda object, which is gone
    // once confirmDelete() returns.
    auto flow = [](QPointer<MeetingListPanel> self, ProviderContainer* scope, QString id, QString message) -> QCoro::Task<void> {
        const std::optional<bool> answer = co_await AppDialog::confirmDanger(self,
            tolvane::tr(QStringLiteral("meeting.confirm_delete_title"), QStringLiteral("确认删除")), message);
        // The answer is optional: both no answer and false differ from true, so only an explicit
        // yes goes on to the deletion.
        if (!self || answer != true)
            co_return;
        const bool deleted = co_await scope->read(meetingListProvider).deleteMeeting(id);
        // The user may have picked another meeting while the deletion ran. The selection is
        // cleared only if it is still the deleted one, and a failed deletion leaves it alone.
        if (deleted && self && scope->read(selectedMeetingIdProvider).state() == id)
            scope->read(selectedMeetingIdProvider).setState(std::nullopt);
    };
    launchGuarded(flow(self, &scope_, id, message));
}

} // namespace tolvane
