#include "features/notifications/presentation/inbox/notification_dialog.h"

#include "features/notifications/presentation/inbox/notification_tile.h"
#include "features/notifications/state/notification_providers.h"

#include "core/async/guarded_launch.h"
#include "core/i18n/tr.h"
#include "core/services/public_error_message.h"
#include "core/state/provider_container.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/centred_content_holder.h"
#include "core/widgets/layout/clear_layout.h"
#include "core/widgets/dialogs/dialog_metrics.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/feedback/shimmer.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/cards/tinted_box.h"
#include "core/widgets/dialogs/window_height_share.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <array>

namespace tolvane {

namespace npb = brivanta::facade::notification;

namespace {

struct NotificationFilter {
    const char* labelKey;
    npb::NotificationType type;
};

constexpr std::array<NotificationFilter, 9> kFilters = {{
    {"notification.filter.all", npb::NOTIFICATION_TYPE_UNSPECIFIED},
    {"notification.filter.review", npb::NOTIFICATION_TYPE_REVIEW},
    {"notification.filter.announcement", npb::NOTIFICATION_TYPE_ANNOUNCEMENT},
    {"notification.filter.violation", npb::NOTIFICATION_TYPE_VIOLATION},
    {"notification.filter.points", npb::NOTIFICATION_TYPE_POINTS_REWARD},
    {"notification.filter.benefit_expiring", npb::NOTIFICATION_TYPE_BENEFIT_EXPIRING},
    {"notification.filter.benefit_changed", npb::NOTIFICATION_TYPE_BENEFIT_CHANGED},
    {"notification.filter.cert_expiry", npb::NOTIFICATION_TYPE_CERT_EXPIRY},
    {"notification.filter.system", npb::NOTIFICATION_TYPE_SYSTEM},
}};

QFrame* divider()
{
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFixedHeight(1);
    return line;
}

QWidget* unreadBadge(int count)
{
    auto* pill = new TintedBox([](const ThemeData& t) { return statusVisualOf(t).error; }, 10);
    pill->setObjectName(QStringLiteral("notification_unread_badge"));
    auto* inside = rowLayout(pill, {8, 2, 8, 2});
    inside->addWidget(themedLabel(tolvane::tr(QStringLiteral("notification.unread_count"), std::nullopt,
                                      {{QStringLiteral("count"), count}}),
        styleLook(&TextTheme::labelSmall, [](const ThemeData& t) { return t.colorScheme.onError; })));
    return pill;
}

ResponsiveDialogSettings frameFor(QWidget* body)
{
    ResponsiveDialogSettings frame;
    frame.content = body;
    frame.semanticLabel = tolvane::tr(QStringLiteral("notification.title"));
    frame.barrierDismissible = true;
    return frame;
}

} // namespace

NotificationDialog::NotificationDialog(QWidget* parent, ProviderContainer& scope, Navigate navigate)
    : NotificationDialog(parent, scope, std::move(navigate), new QWidget)
{
}

NotificationDialog::NotificationDialog(QWidget* parent, ProviderContainer& scope, Navigate navigate, QWidget* body)
    : ResponsiveDialog(parent, frameFor(body)), scope_(scope), navigate_(std::move(navigate))
{
    setObjectName(QStringLiteral("notification_dialog"));
    body->setFixedHeight(static_cast<int>(responsiveDialogMaxHeight(kPreferredHeight, 260, kPreferredHeight)));
    followWindowHeight(body, parent,
        [](int window) { return static_cast<int>(responsiveDialogMaxHeight(window, 260, kPreferredHeight)); });
    auto* column = columnLayout(body, {0, 0, 0, 0});
    header_ = new QVBoxLayout;
    column->addLayout(header_);
    column->addWidget(divider());
    body_ = new QVBoxLayout;
    column->addLayout(body_, 1);
    scope_.read(notificationListProvider);
    list_ = scope_.listen(notificationListProvider, this, [this] {
        rebuildHeader();
        rebuildBody();
    });
    unread_ = scope_.listen(unreadCountProvider, this, [this] { rebuildHeader(); });
    rebuildHeader();
    rebuildBody();
}

void NotificationDialog::rebuildHeader()
{
    clearLayout(header_);
    const auto& value = scope_.read(notificationListProvider).state();
    const bool data = value.hasValue() && !value.isLoading() && !value.hasError();
    const bool unreadOnly = data && value.value().unreadOnly;
    const npb::NotificationType type = data ? value.value().typeFilter : npb::NOTIFICATION_TYPE_UNSPECIFIED;
    const int unread = scope_.read(unreadCountProvider).state();
    const bool compact = contentBox() && contentBox()->width() > 0 && contentBox()->width() < kCompactHeaderBelow;

    auto* first = new QHBoxLayout;
    first->addWidget(glyphLabel(QStringLiteral("notifications"), 22, onSurface()));
    first->addWidget(themedElidedLabel(tolvane::tr(QStringLiteral("notification.title")), 1,
                         styleLook(&TextTheme::titleMedium, onSurface(), 1.0, 600)),
        1);
    if (unread > 0) {
        first->addWidget(unreadBadge(unread));
        ProviderContainer* scope = &scope_;
        auto markAll = [scope] { launchGuarded(scope->read(notificationListProvider).markAllAsRead()); };
        if (compact) {
            QToolButton* button = appIconButton(IconButtonVariant::standard, QStringLiteral("done_all"),
                tolvane::tr(QStringLiteral("notification.mark_all_read")), QStringLiteral("notification_mark_all_read"));
            connect(button, &QToolButton::clicked, this, markAll);
            first->addWidget(button);
        } else {
            QPushButton* button = appButton(ButtonVariant::text, tolvane::tr(QStringLiteral("notification.mark_all_read")),
                QStringLiteral("notification_mark_all_read"));
            setButtonGlyph(button, QStringLiteral("done_all"));
            connect(button, &QPushButton::clicked, this, markAll);
            first->addWidget(button);
        }
    }
    auto* firstHolder = new QWidget;
    firstHolder->setLayout(first);
    header_->addWidget(firstHolder);

    auto* chips = new QWidget;
    auto* chipRow = rowLayout(chips, {0, 0, 0, 4});
    QPushButton* unreadChip = appButton(ButtonVariant::filterChip, tolvane::tr(QStringLiteral("notification.unread_only")),
        QStringLiteral("notification_filter_unread_only"));
    unreadChip->setCheckable(true);
    unreadChip->setChecked(unreadOnly);
    ProviderContainer* scope = &scope_;
    connect(unreadChip, &QPushButton::clicked, this,
        [scope](bool checked) { launchGuarded(scope->read(notificationListProvider).setUnreadOnly(checked)); });
    chipRow->addWidget(unreadChip);
    for (const auto& filter : kFilters) {
        QPushButton* chip = appButton(ButtonVariant::filterChip, tolvane::tr(QLatin1String(filter.labelKey)),
            QStringLiteral("notification_filter_") + QString::number(filter.type));
        chip->setCheckable(true);
        chip->setChecked(filter.type == type);
        const npb::NotificationType chosen = filter.type;
        connect(chip, &QPushButton::clicked, this, [scope, chosen, chip] {
            chip->setChecked(true);
            launchGuarded(scope->read(notificationListProvider).setTypeFilter(chosen));
        });
        chipRow->addWidget(chip);
    }
    chipRow->addStretch(1);
    auto* scroller = new QScrollArea;
    scroller->setWidget(chips);
    scroller->setWidgetResizable(true);
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    header_->addWidget(scroller);
    // The bar takes its height below the chips, not out of them: a row too wide for the dialog
    // shows the bar under its chips instead of over their lower edge. Polished in place, the bar
    // has the height the dialog's style gives it.
    QScrollBar* bar = scroller->horizontalScrollBar();
    bar->ensurePolished();
    scroller->setFixedHeight(chips->sizeHint().height() + bar->sizeHint().height());
}

void NotificationDialog::rebuildBody()
{
    clearLayout(body_);
    const auto& value = scope_.read(notificationListProvider).state();
    if (value.hasError()) {
        QLabel* error = themedLabel(tolvane::tr(QStringLiteral("notification.load_failed"), std::nullopt,
                                        {{QStringLiteral("error"), publicErrorMessage(value.error())}}),
            styleLook(&TextTheme::bodyMedium, onSurface()), QStringLiteral("notification_error_state"));
        error->setAlignment(Qt::AlignCenter);
        body_->addWidget(centredContentHolder(error), 1);
        return;
    }
    if (value.isLoading() || !value.hasValue()) {
        auto* shimmer = new QWidget;
        shimmer->setObjectName(QStringLiteral("notification_loading"));
        auto* rows = new QVBoxLayout(shimmer);
        for (int i = 0; i < kShimmerRows; ++i)
            rows->addWidget(new ShimmerListTile(40, 180, 260));
        rows->addStretch(1);
        body_->addWidget(shimmer, 1);
        return;
    }
    const NotificationListState& state = value.value();
    if (state.notifications.empty()) {
        auto* empty = new QWidget;
        empty->setObjectName(QStringLiteral("notification_empty_state"));
        auto* column = new QVBoxLayout(empty);
        const ColorFn muted = [](const ThemeData& t) { return statusVisualOf(t).neutral; };
        column->addWidget(glyphLabel(QStringLiteral("notifications_none"), 56, muted), 0, Qt::AlignHCenter);
        addAlignedText(column, themedLabel(tolvane::tr(QStringLiteral("notification.empty")), styleLook(&TextTheme::bodyMedium, muted)), Qt::AlignHCenter);
        body_->addWidget(centredContentHolder(empty), 1);
        return;
    }
    auto* list = new QWidget;
    auto* rows = columnLayout(list, {0, 0, 0, 0}, 0);
    for (const auto& notification : state.notifications) {
        rows->addWidget(new NotificationTile(notification, scope_, navigate_));
        rows->addWidget(divider());
    }
    if (state.hasMore) {
        QPushButton* more = appButton(ButtonVariant::outlined,
            state.isLoadingMore ? tolvane::tr(QStringLiteral("common.loading")) : tolvane::tr(QStringLiteral("notification.load_more")),
            QStringLiteral("notification_load_more"));
        setButtonGlyph(more, state.isLoadingMore ? QStringLiteral("hourglass_empty") : QStringLiteral("expand_more"));
        more->setEnabled(!state.isLoadingMore);
        ProviderContainer* scope = &scope_;
        connect(more, &QPushButton::clicked, this,
            [scope] { launchGuarded(scope->read(notificationListProvider).loadMore()); });
        rows->addWidget(more, 0, Qt::AlignHCenter);
    } else {
        QLabel* total = themedLabel(tolvane::tr(QStringLiteral("notification.total_count"), std::nullopt,
                                        {{QStringLiteral("count"), state.totalCount}}),
            styleLook(&TextTheme::bodySmall, onSurfaceVariant()), QStringLiteral("notification_total_count"));
        total->setAlignment(Qt::AlignCenter);
        rows->addWidget(total);
    }
    rows->addStretch(1);
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("notification_list"));
    scroll->setWidget(list);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    body_->addWidget(scroll, 1);
}

} // namespace tolvane
