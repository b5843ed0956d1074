/*
 * Wires the notification service and its three notifiers to the login state and the active space.
 * Watched values rebuild a notifier when they change, while the service is only read. The trailing
 * list of each provider names what its builder uses and must be kept in step with it.
 */
#include "features/notifications/state/notification_providers.h"

#include "core/router/route_sources.h"
#include "core/state/ref.h"
#include "core/workspace/active_space_providers.h"

namespace tolvane {

const Provider<NotificationGrpcService*> notificationGrpcServiceProvider{
    "notificationGrpcServiceProvider", [](Ref&) { return &NotificationGrpcService::instance(); }};

const Provider<bool> notificationStreamsEnabledProvider{"notificationStreamsEnabledProvider",
    [](Ref& ref) { return ref.watch(isLoggedInProvider); }, {&isLoggedInProvider}};

// Signing in or out rebuilds this notifier, because the enabled flag is watched.
const NotifierProvider<UnreadCountNotifier> unreadCountProvider{"unreadCountProvider",
    [](Ref& ref) {
        return std::make_unique<UnreadCountNotifier>(*ref.read(notificationGrpcServiceProvider),
            ref.watch(notificationStreamsEnabledProvider));
    },
    {&notificationGrpcServiceProvider, &notificationStreamsEnabledProvider}};

const NotifierProvider<ApprovalStreamNotifier> approvalEventProvider{"approvalEventProvider",
    [](Ref& ref) {
        const bool enabled = ref.watch(notificationStreamsEnabledProvider);
        // Only a signed-in user's space matters; the space is watched so a change reopens the call.
        const QString space = enabled ? ref.watch(activeSpaceIdProvider) : QString();
        return std::make_unique<ApprovalStreamNotifier>(*ref.read(notificationGrpcServiceProvider), enabled, space);
    },
    {&notificationGrpcServiceProvider, &notificationStreamsEnabledProvider, &activeSpaceIdProvider}};

// The unread notifier is read, not watched, so a new count does not rebuild the list and lose its
// loaded pages. The callback keeps a reference to it, which the list calls after each successful
// refresh.
const NotifierProvider<NotificationListNotifier> notificationListProvider{"notificationListProvider",
    [](Ref& ref) {
        UnreadCountNotifier& unread = ref.read(unreadCountProvider);
        return std::make_unique<NotificationListNotifier>(*ref.read(notificationGrpcServiceProvider),
            ref.watch(notificationStreamsEnabledProvider), [&unread] { unread.refresh(); });
    },
    {&notificationGrpcServiceProvider, &notificationStreamsEnabledProvider, &unreadCountProvider}};

} // namespace tolvane
