#pragma once

// The inbox as loaded so far: the notifications of the pages received, in order, and the filters
// they were asked with. Replaced as a whole on every change.

#include "brivanta/facade/notification/notification.pb.h"

#include <vector>

namespace tolvane {

struct NotificationListState {
    static constexpr int kDefaultPageSize = 20;

    std::vector<brivanta::facade::notification::Notification> notifications;
    int page = 1;
    int pageSize = kDefaultPageSize;
    int totalCount = 0;
    int unreadCount = 0;
    bool hasMore = false;
    bool unreadOnly = false;
    brivanta::facade::notification::NotificationType typeFilter =
        brivanta::facade::notification::NOTIFICATION_TYPE_UNSPECIFIED;
    bool isLoadingMore = false;

    NotificationListState withLoadingMore() const
    {
        NotificationListState next = *this;
        next.isLoadingMore = true;
        return next;
    }

    bool operator==(const NotificationListState& other) const;
};

} // namespace tolvane
