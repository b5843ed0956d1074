#pragma once

// The inbox: page 1 of 20 on build (the default state while signed out), reloads with filters,
// load-more that appends, and the write calls that refresh afterwards. A failed load shows as the
// error state, never as an empty inbox; write failures reach the caller and skip the refresh.
//
//   auto& inbox = scope.read(notificationListProvider);
//   co_await inbox.setUnreadOnly(true);
//   if (inbox.state().hasError()) showRetry(inbox.state().errorText());

#include "features/notifications/data/notification_grpc_service.h"
#include "features/notifications/state/notification_list_state.h"

#include "core/state/async_value.h"
#include "core/state/notifier.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tolvane {

class NotificationListNotifier : public Notifier<AsyncValue<NotificationListState>> {
    Q_OBJECT
public:
    // `refreshUnreadCount` reopens the unread count's stream after a refresh.
    NotificationListNotifier(NotificationGrpcService& service, bool streamsEnabled,
        std::function<void()> refreshUnreadCount);

    QCoro::Task<void> refresh();
    QCoro::Task<void> loadMore();
    QCoro::Task<void> setTypeFilter(npb::NotificationType type);
    QCoro::Task<void> setUnreadOnly(bool unreadOnly);
    QCoro::Task<void> markAsRead(std::vector<std::string> notificationIds);
    QCoro::Task<void> markAllAsRead();
    QCoro::Task<void> deleteNotifications(std::vector<std::string> notificationIds);
    QCoro::Task<std::optional<npb::Notification>> getDetail(std::string notificationId);
    QCoro::Task<bool> respondToApproval(std::string approvalId, bool approved, bool remember, std::string spaceId);

private:
    QCoro::Task<NotificationListState> fetch(int page, int pageSize, npb::NotificationType typeFilter,
        bool unreadOnly, std::vector<npb::Notification> loaded = {});
    // Loading, then page 1 with these filters; a failure becomes the error state and is rethrown.
    QCoro::Task<void> reloadFirstPage(NotificationListState current);
    QCoro::Task<void> loadInitial();
    QCoro::Task<void> firstLoad();
    NotificationListState currentOrDefault() const;

    NotificationGrpcService& service_;
    std::function<void()> refreshUnreadCount_;
    // Only the latest list operation may set the state; an older one finishing late is dropped.
    quint64 operation_ = 0;
};

} // namespace tolvane
