#pragma once

// The notification state of the app. All of it follows sign-in: signed out, nothing is called
// and the values are empty; signing in or out rebuilds the three notifiers.
//
//   int unread = scope.read(unreadCountProvider).state();
//   scope.listen(approvalEventProvider, this, [&] { offer(scope.read(approvalEventProvider).state()); });
//   co_await scope.read(notificationListProvider).loadMore();

#include "features/notifications/state/approval_stream_notifier.h"
#include "features/notifications/state/notification_list_notifier.h"
#include "features/notifications/state/unread_count_notifier.h"

#include "core/state/provider.h"

namespace tolvane {

// The service the notifiers use; tests put one on their own channel here.
extern const Provider<NotificationGrpcService*> notificationGrpcServiceProvider;
extern const Provider<bool> notificationStreamsEnabledProvider;
extern const NotifierProvider<UnreadCountNotifier> unreadCountProvider;
extern const NotifierProvider<ApprovalStreamNotifier> approvalEventProvider;
extern const NotifierProvider<NotificationListNotifier> notificationListProvider;

} // namespace tolvane
