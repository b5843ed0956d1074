/*
 * Compares two list states, plain fields first and the costlier entries last.
 */
#include "features/notifications/state/notification_list_state.h"

namespace tolvane {

bool NotificationListState::operator==(const NotificationListState& other) const
{
    if (page != other.page || pageSize != other.pageSize || totalCount != other.totalCount
        || unreadCount != other.unreadCount || hasMore != other.hasMore || unreadOnly != other.unreadOnly
        || typeFilter != other.typeFilter || isLoadingMore != other.isLoadingMore
        || notifications.size() != other.notifications.size())
        return false;
    // Equal sizes were checked above, so one index fits both lists. Entries are compared by their
    // serialized bytes, so a change in any serialized field counts.
    for (std::size_t i = 0; i < notifications.size(); ++i) {
        if (notifications[i].SerializeAsString() != other.notifications[i].SerializeAsString()) return false;
    }
    return true;
}

} // namespace tolvane
