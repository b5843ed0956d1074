#include "core/grpc/end_calls_now.h"

#include "core/grpc/grpc_channel.h"

#include <QCoreApplication>

namespace tolvane {

namespace {
// A call's end resumes what awaited it, which may post the end of what awaited that in turn: a
// few rounds of delivery reach the last of them.
constexpr int kDeliveryRounds = 8;
}  // namespace

void endCallsNow(GrpcChannel& channel, const grpc::Status& status)
{
    channel.terminate(status);
    for (int round = 0; round < kDeliveryRounds; ++round) {
        QCoreApplication::sendPostedEvents();
    }
}

}  // namespace tolvane
