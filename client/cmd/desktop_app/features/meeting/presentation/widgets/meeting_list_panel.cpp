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
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/centred_content_holder.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/layout/clear_layout.h"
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

constexpr int kLoadMoreDistance = 120;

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
    body_ = columnLayout(this, {0, 0, 0, 0});
    listWatch_ = scope_.listen(meetingListProvider, this, [this] { rebuild(); });
    selectionWatch_ = scope_.listen(selectedMeetingIdProvider, this, [this] { rebuild(); });
    rebuild();
}

void MeetingListPanel::rebuild()
{
    const int offset = scroll_ ? scroll_->verticalScrollBar()->value() : 0;
    clearLayout(body_);
    scroll_ = nullptr;
    MeetingListNotifier& list = scope_.read(meetingListProvider);
    const MeetingListState& state = list.state();
    if (!state.hasValue() && state.isLoading()) {
        body_->addWidget(skeleton());
        return;
    }
    if (state.hasError()) {
        auto* box = new QWidget;
        box->setObjectName(QStringLiteral("meeting_list_error"));
        box->setMaximumWidth(320);
        auto* column = columnLayout(box, 8);
        auto* icon = glyphLabel(QStringLiteral("error_outline"), 40, [](const ThemeData& t) { return t.colorScheme.error; });
        column->addWidget(icon, 0, Qt::AlignHCenter);
        auto* title = themedElidedLabel(tolvane::tr(QStringLiteral("meeting.list.load_failed"), QStringLiteral("会议列表加载失败")), 2,
            styleLook(&TextTheme::titleSmall, onSurface()));
        title->setAlignment(Qt::AlignCenter);
        column->addWidget(title);
        auto* detail = themedElidedLabel(meetingUserVisibleError(state.error()), 3,
            styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
        detail->setAlignment(Qt::AlignCenter);
        column->addWidget(detail);
        auto* retry = appButton(ButtonVariant::filled, tolvane::tr(QStringLiteral("common.retry"), QStringLiteral("重试")),
            QStringLiteral("meeting_list_retry_button"));
        setButtonIcon(retry, AppIcon::refresh);
        connect(retry, &QPushButton::clicked, this, [this] { scope_.invalidate(meetingListProvider); });
        column->addWidget(retry, 0, Qt::AlignHCenter);
        body_->addWidget(centredContentHolder(box));
        return;
    }
    const MeetingList& meetings = state.value();
    if (meetings.empty()) {
        auto* box = new QWidget;
        auto* column = new QVBoxLayout(box);
        column->addWidget(glyphLabel(QStringLiteral("inbox"), 40, onSurfaceVariant()), 0, Qt::AlignHCenter);
        auto* text = themedElidedLabel(tolvane::tr(QStringLiteral("meeting.empty_list"), QStringLiteral("暂无会议记录")), 2,
            styleLook(&TextTheme::bodyMedium, onSurfaceVariant()));
        text->setAlignment(Qt::AlignCenter);
        column->addWidget(text);
        body_->addWidget(centredContentHolder(box));
        return;
    }

    auto* rows = new QWidget;
    auto* column = columnLayout(rows, {6, 4, 6, 4}, 2);
    const std::optional<QString> selected = scope_.read(selectedMeetingIdProvider).state();
    for (const MeetingInfo& meeting : meetings) {
        const QString id = meeting.id;
        column->addWidget(new MeetingListTile(meeting, selected == meeting.id,
            [this, id] { scope_.read(selectedMeetingIdProvider).setState(id); },
            [this, meeting] { confirmDelete(meeting); }));
    }
    if (list.hasMore()) {
        auto* more = new CircularProgress(20, 2, palette().color(QPalette::Highlight));
        more->setObjectName(QStringLiteral("meeting_list_more_row"));
        column->addWidget(more, 0, Qt::AlignHCenter);
    }
    column->addStretch(1);
    scroll_ = new QScrollArea;
    scroll_->setObjectName(QStringLiteral("meeting_list_scroll"));
    followContentForTabStop(scroll_);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setWidget(rows);
    scroll_->viewport()->setAutoFillBackground(false);
    rows->setAutoFillBackground(false);
    connect(scroll_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { onScroll(); });
    connect(scroll_->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this, offset](int, int max) {
        if (scroll_ && offset > 0 && offset <= max)
            scroll_->verticalScrollBar()->setValue(offset);
    });
    body_->addWidget(scroll_);
}

void MeetingListPanel::onScroll()
{
    if (!scroll_)
        return;
    const QScrollBar* bar = scroll_->verticalScrollBar();
    MeetingListNotifier& list = scope_.read(meetingListProvider);
    if (bar->maximum() - bar->value() < kLoadMoreDistance && list.hasMore())
        launchGuarded(list.loadMore());
}

void MeetingListPanel::confirmDelete(const MeetingInfo& meeting)
{
    if (scope_.read(recordingMeetingIdProvider).state() == meeting.id) {
        scope_.read(appFeedbackProvider)
            .warning(tolvane::tr(QStringLiteral("meeting.list.recording_delete_blocked"), QStringLiteral("正在录制中，无法删除")));
        return;
    }
    const QString id = meeting.id;
    const QString message = tolvane::tr(QStringLiteral("meeting.confirm_delete_irreversible"),
        QStringLiteral("确定删除会议「{title}」吗？\n此操作不可恢复。"), {{QStringLiteral("title"), meeting.title}});
    QPointer<MeetingListPanel> self(this);
    auto flow = [](QPointer<MeetingListPanel> self, ProviderContainer* scope, QString id, QString message) -> QCoro::Task<void> {
        const std::optional<bool> answer = co_await AppDialog::confirmDanger(self,
            tolvane::tr(QStringLiteral("meeting.confirm_delete_title"), QStringLiteral("确认删除")), message);
        if (!self || answer != true)
            co_return;
        const bool deleted = co_await scope->read(meetingListProvider).deleteMeeting(id);
        if (deleted && self && scope->read(selectedMeetingIdProvider).state() == id)
            scope->read(selectedMeetingIdProvider).setState(std::nullopt);
    };
    launchGuarded(flow(self, &scope_, id, message));
}

} // namespace tolvane
