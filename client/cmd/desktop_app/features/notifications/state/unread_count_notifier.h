#pragma once

// The unread count of the inbox, pushed by the node agent while a user is signed in; 0 otherwise
// and until the first count arrives. Stream errors keep the last count.

#include "features/notifications/data/notification_grpc_service.h"

#include "core/state/notifier.h"

namespace tolvane {

class UnreadCountNotifier : public Notifier<int> {
    Q_OBJECT
public:
    UnreadCountNotifier(NotificationGrpcService& service, bool streamsEnabled);

    // Reopens the count's stream so the node agent sends the current count.
    void refresh();

private:
    NotificationGrpcService& service_;
    SharedStreamListener listener_;
};

} // namespace tolvane
