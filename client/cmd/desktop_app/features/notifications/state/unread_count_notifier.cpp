#include "features/notifications/state/unread_count_notifier.h"

namespace tolvane {

UnreadCountNotifier::UnreadCountNotifier(NotificationGrpcService& service, bool streamsEnabled)
    : Notifier<int>(0), service_(service)
{
    if (!streamsEnabled) return;
    listener_ = service_.watchUnreadCount({.onEvent = [this](const npb::UnreadCountEvent& event) {
        setState(event.count());
    }});
}

void UnreadCountNotifier::refresh()
{
    service_.refreshUnreadCountWatch();
}

} // namespace tolvane
