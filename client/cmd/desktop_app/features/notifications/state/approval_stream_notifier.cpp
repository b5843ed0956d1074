/*
 * Turns the approval stream into notifier state while streams are enabled.
 */
#include "features/notifications/state/approval_stream_notifier.h"

namespace tolvane {

ApprovalStreamNotifier::ApprovalStreamNotifier(NotificationGrpcService& service, bool streamsEnabled,
    const QString& spaceId)
{
    if (!streamsEnabled) return;
    listener_ = service.watchApprovals(spaceId,
        {.onEvent = [this](const npb::ApprovalEvent& event) {
             // Counting first gives sequences 1, 2 and so on, so two identical events still
             // compare as different values.
             setState(AsyncValue<ApprovalArrival>::data({event, ++arrivals_}));
         },
            .onError = [this](std::exception_ptr error) { setState(state().toError(std::move(error))); }});
}

} // namespace tolvane
