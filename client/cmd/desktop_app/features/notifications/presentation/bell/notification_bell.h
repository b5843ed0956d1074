#pragma once

// The top bar's inbox button: the unread count as a badge, the inbox dialog on a press, and the
// place where approval requests surface. Each request opens its approval dialog strictly one at a
// time, later ones waiting in arrival order; an approval id is shown once while the bell lives and
// an empty id never.
//
//   auto* bell = new NotificationBell(scope, [&](const QString& location) { navigation.go(location); });

#include "brivanta/facade/notification/notification.pb.h"

#include "core/state/subscription.h"

#include <QSet>
#include <QToolButton>

#include <deque>
#include <functional>
#include <string>

namespace tolvane {

class CountBadge;
class ProviderContainer;
class ResponsiveDialog;

class NotificationBell : public QToolButton {
    Q_OBJECT
public:
    static constexpr int kIconSize = 22;

    using Navigate = std::function<void(const QString&)>;
    // Opens the dialog of one request; the bell waits for its `answered`.
    using ApprovalOpener = std::function<ResponsiveDialog*(QWidget* window, const brivanta::facade::notification::ApprovalEvent&)>;

    NotificationBell(ProviderContainer& scope, Navigate navigate, QWidget* parent = nullptr);

    void setApprovalOpener(ApprovalOpener opener) { openApproval_ = std::move(opener); }
    int shownCount() const;
    bool isShowingApproval() const { return showingApproval_; }
    std::size_t pendingApprovals() const { return pendingApprovals_.size(); }

    void onApprovalEvent(const brivanta::facade::notification::ApprovalEvent& event);

private:
    void showCount();
    void showNotificationPanel();
    void showApprovalDialog(const brivanta::facade::notification::ApprovalEvent& event);
    void approvalClosed();

    ProviderContainer& scope_;
    Navigate navigate_;
    ApprovalOpener openApproval_;
    CountBadge* badge_;
    Subscription unread_;
    Subscription approvals_;
    QSet<QString> shownApprovalIds_;
    std::deque<brivanta::facade::notification::ApprovalEvent> pendingApprovals_;
    bool showingApproval_ = false;
};

} // namespace tolvane
