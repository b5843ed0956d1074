#include "features/notifications/presentation/bell/notification_bell.h"

#include "features/notifications/presentation/approval/tool_approval_dialog.h"
#include "core/widgets/feedback/count_badge.h"
#include "features/notifications/presentation/inbox/notification_dialog.h"
#include "features/notifications/state/notification_providers.h"

#include "core/async/guarded_launch.h"
#include "core/i18n/tr.h"
#include "core/state/provider_container.h"
#include "core/theme/app_icons.h"

namespace tolvane {

namespace npb = brivanta::facade::notification;

NotificationBell::NotificationBell(ProviderContainer& scope, Navigate navigate, QWidget* parent)
    : QToolButton(parent), scope_(scope), navigate_(std::move(navigate)), badge_(new CountBadge(BadgePlacement::corner, this))
{
    setObjectName(QStringLiteral("top_bar_notifications"));
    setAutoRaise(true);
    setFont(iconFont(kIconSize));
    setText(QStringLiteral("mail_outline"));
    openApproval_ = [this](QWidget* window, const npb::ApprovalEvent& event) -> ResponsiveDialog* {
        return new ToolApprovalDialog(window, scope_, event);
    };
    connect(this, &QToolButton::clicked, this, [this] { showNotificationPanel(); });
    scope_.read(unreadCountProvider);
    unread_ = scope_.listen(unreadCountProvider, this, [this] { showCount(); });
    scope_.read(approvalEventProvider);
    approvals_ = scope_.listen(approvalEventProvider, this, [this] {
        const auto& value = scope_.read(approvalEventProvider).state();
        if (!value.isLoading() && !value.hasError() && value.hasValue())
            onApprovalEvent(value.value().event);
    });
    showCount();
}

int NotificationBell::shownCount() const
{
    return badge_->isVisibleTo(this) ? badge_->count() : 0;
}

void NotificationBell::showCount()
{
    const int count = scope_.read(unreadCountProvider).state();
    badge_->setCount(count);
    badge_->setAccessibleName(tolvane::tr(QStringLiteral("notification.unread_badge_label"),
        QStringLiteral("{count} unread notifications"), {{QStringLiteral("count"), count}}));
    const QString label = count < 1
        ? tolvane::tr(QStringLiteral("notification.open"), QStringLiteral("Notifications"))
        : tolvane::tr(QStringLiteral("notification.open_with_unread"), QStringLiteral("Notifications, {count} unread"),
              {{QStringLiteral("count"), count}});
    setToolTip(label);
    setAccessibleName(label);
}

void NotificationBell::showNotificationPanel()
{
    launchGuarded(scope_.read(notificationListProvider).refresh());
    auto* dialog = new NotificationDialog(window(), scope_, navigate_);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
}

void NotificationBell::onApprovalEvent(const npb::ApprovalEvent& event)
{
    const QString id = QString::fromStdString(event.approval_id());
    if (id.isEmpty() || shownApprovalIds_.contains(id))
        return;
    shownApprovalIds_.insert(id);
    if (showingApproval_)
        pendingApprovals_.push_back(event);
    else
        showApprovalDialog(event);
}

void NotificationBell::showApprovalDialog(const npb::ApprovalEvent& event)
{
    showingApproval_ = true;
    ResponsiveDialog* dialog = openApproval_(window(), event);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &ResponsiveDialog::answered, this, [this] { approvalClosed(); }, Qt::SingleShotConnection);
    dialog->show();
}

void NotificationBell::approvalClosed()
{
    showingApproval_ = false;
    if (pendingApprovals_.empty())
        return;
    const npb::ApprovalEvent next = pendingApprovals_.front();
    pendingApprovals_.pop_front();
    showApprovalDialog(next);
}

} // namespace tolvane
