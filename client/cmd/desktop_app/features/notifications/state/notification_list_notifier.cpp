/*
 * Loads, filters and extends the notification list and sends the writes that change it. Each load
 * takes a new number from operation_ before it waits and publishes its result only if that number
 * is still the latest. Writes call the service first and then refresh, which reloads page 1 with
 * the current filters and afterwards triggers the unread count. Coroutines that use the notifier
 * after an await guard it with a QPointer, since it can be destroyed meanwhile.
 */
#include "features/notifications/state/notification_list_notifier.h"


#include "core/async/guarded_launch.h"

#include <QPointer>

namespace tolvane {

using ListValue = AsyncValue<NotificationListState>;

NotificationListNotifier::NotificationListNotifier(NotificationGrpcService& service, bool streamsEnabled,
    std::function<void()> refreshUnreadCount)
    : service_(service), refreshUnreadCount_(std::move(refreshUnreadCount))
{
    if (!streamsEnabled) {
        setState(ListValue::data(NotificationListState{}));
        return;
    }
    launchGuarded(firstLoad());
}

// Without a value, the filters and page size fall back to the defaults: no type filter, read and
// unread, 20 per page.
NotificationListState NotificationListNotifier::currentOrDefault() const
{
    return state().hasValue() ? state().value() : NotificationListState{};
}

// Builds a whole new state and sets nothing itself. The reply is appended to loaded: with 20
// entries loaded and a second page of 15, the result holds 35. After the await it uses only its
// own parameters and locals, no members.
QCoro::Task<NotificationListState> NotificationListNotifier::fetch(int page, int pageSize,
    npb::NotificationType typeFilter, bool unreadOnly, std::vector<npb::Notification> loaded)
{
    const npb::ListNotificationsResponse reply =
        co_await service_.listNotifications(page, pageSize, typeFilter, unreadOnly);
    NotificationListState next;
    next.notifications = std::move(loaded);
    for (const npb::Notification& n : reply.notifications()) next.notifications.push_back(n);
    // A zero page or page size in the reply counts as not given, so the requested value is kept.
    next.page = reply.page() != 0 ? reply.page() : page;
    next.pageSize = reply.page_size() != 0 ? reply.page_size() : pageSize;
    next.totalCount = reply.total_count();
    next.unreadCount = reply.unread_count();
    next.hasMore = reply.has_more();
    next.unreadOnly = unreadOnly;
    next.typeFilter = typeFilter;
    next.isLoadingMore = false;
    co_return next;
}

QCoro::Task<void> NotificationListNotifier::loadInitial()
{
    // If this load is number 1 and a filter change starts number 2, reply 1 arriving late finds
    // operation_ at 2 and is dropped.
    const quint64 operation = ++operation_;
    QPointer<NotificationListNotifier> self(this);
    try {
        NotificationListState first = co_await fetch(1, NotificationListState::kDefaultPageSize,
            npb::NOTIFICATION_TYPE_UNSPECIFIED, false);
        // self is tested first because operation_ is a member and must not be read once the
        // notifier is gone.
        if (self && operation == operation_) setState(ListValue::data(std::move(first)));
    } catch (...) {
        if (self && operation == operation_) setState(state().toError(std::current_exception()));
        throw;
    }
}

// Swallows what loadInitial rethrows, so the constructor's launch ends normally.
QCoro::Task<void> NotificationListNotifier::firstLoad()
{
    try {
        co_await loadInitial();
    } catch (...) {
        // Already shown as the error state; nobody waits for the first load.
    }
}

QCoro::Task<void> NotificationListNotifier::reloadFirstPage(NotificationListState current)
{
    const quint64 operation = ++operation_;
    QPointer<NotificationListNotifier> self(this);
    setState(state().toLoading());
    try {
        NotificationListState next = co_await fetch(1, current.pageSize, current.typeFilter, current.unreadOnly);
        if (self && operation == operation_) setState(ListValue::data(std::move(next)));
    } catch (...) {
        if (self && operation == operation_) setState(state().toError(std::current_exception()));
        throw;
    }
}

// If the reload throws, the unread count is not refreshed and the caller gets the exception.
QCoro::Task<void> NotificationListNotifier::refresh()
{
    QPointer<NotificationListNotifier> self(this);
    co_await reloadFirstPage(currentOrDefault());
    if (self && refreshUnreadCount_) refreshUnreadCount_();
}

QCoro::Task<void> NotificationListNotifier::setTypeFilter(npb::NotificationType type)
{
    NotificationListState current = currentOrDefault();
    if (current.typeFilter == type) co_return;
    current.typeFilter = type;
    co_await reloadFirstPage(std::move(current));
}

QCoro::Task<void> NotificationListNotifier::setUnreadOnly(bool unreadOnly)
{
    NotificationListState current = currentOrDefault();
    if (current.unreadOnly == unreadOnly) co_return;
    current.unreadOnly = unreadOnly;
    co_await reloadFirstPage(std::move(current));
}

// Does nothing without a loaded value, on the last page, or while another page is loading.
QCoro::Task<void> NotificationListNotifier::loadMore()
{
    if (!state().hasValue()) co_return;
    // A copy, because setState below replaces the state while the page, filters and entries are
    // still needed for the request.
    const NotificationListState current = state().value();
    if (!current.hasMore || current.isLoadingMore) co_return;
    // Taken only after the checks, so a refused call does not invalidate a load already running.
    const quint64 operation = ++operation_;
    QPointer<NotificationListNotifier> self(this);
    setState(ListValue::data(current.withLoadingMore()));
    try {
        NotificationListState next = co_await fetch(current.page + 1, current.pageSize, current.typeFilter,
            current.unreadOnly, current.notifications);
        if (self && operation == operation_) setState(ListValue::data(std::move(next)));
    } catch (...) {
        // Unlike reloadFirstPage, the failure is not rethrown; the caller sees it only in the
        // state.
        if (self && operation == operation_) setState(state().toError(std::current_exception()));
    }
}

// The refresh fetches page 1 only: with 60 entries loaded in pages of 20, the list is back to the
// first 20 afterwards. The other writes behave alike.
QCoro::Task<void> NotificationListNotifier::markAsRead(std::vector<std::string> notificationIds)
{
    QPointer<NotificationListNotifier> self(this);
    co_await service_.markAsRead(std::move(notificationIds));
    if (self) co_await self->refresh();
}

QCoro::Task<void> NotificationListNotifier::markAllAsRead()
{
    QPointer<NotificationListNotifier> self(this);
    co_await service_.markAllAsRead();
    if (self) co_await self->refresh();
}

QCoro::Task<void> NotificationListNotifier::deleteNotifications(std::vector<std::string> notificationIds)
{
    QPointer<NotificationListNotifier> self(this);
    co_await service_.deleteNotifications(std::move(notificationIds));
    if (self) co_await self->refresh();
}

// An empty result means the service did not find the notification; a failed call throws instead.
QCoro::Task<std::optional<npb::Notification>> NotificationListNotifier::getDetail(std::string notificationId)
{
    const npb::GetNotificationDetailResponse reply = co_await service_.getNotificationDetail(std::move(notificationId));
    if (!reply.found()) co_return std::nullopt;
    co_return reply.notification();
}

QCoro::Task<bool> NotificationListNotifier::respondToApproval(std::string approvalId, bool approved, bool remember,
    std::string spaceId)
{
    QPointer<NotificationListNotifier> self(this);
    const bool accepted =
        co_await service_.respondToApproval(std::move(approvalId), approved, remember, std::move(spaceId));
    // A response that was not accepted leaves the list alone, and the caller learns of it from the
    // returned false.
    if (accepted && self) co_await self->refresh();
    co_return accepted;
}

} // namespace tolvane
