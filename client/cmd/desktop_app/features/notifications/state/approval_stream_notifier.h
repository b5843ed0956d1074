#pragma once

// The approval requests of the active space ("public" without one): loading until the first
// arrives, then the latest request or the latest stream error. Nothing is watched while signed out.

#include "features/notifications/data/notification_grpc_service.h"
#include "features/notifications/state/approval_arrival.h"

#include "core/state/async_value.h"
#include "core/state/notifier.h"

namespace tolvane {

class ApprovalStreamNotifier : public Notifier<AsyncValue<ApprovalArrival>> {
    Q_OBJECT
public:
    ApprovalStreamNotifier(NotificationGrpcService& service, bool streamsEnabled, const QString& spaceId);

private:
    SharedStreamListener listener_;
    quint64 arrivals_ = 0;
};

} // namespace tolvane
