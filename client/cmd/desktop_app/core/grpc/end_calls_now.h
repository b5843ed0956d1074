#pragma once

// Ends every call still open on a channel while the event loop that delivers its end is gone
// or about to go (the application's exit): the channel is terminated and the ends it posted are
// delivered here, so that whatever awaits a call (a coroutine suspended on its reply) resumes
// with the failure and unwinds now instead of staying suspended past the exit.
//
//   const int status = application.exec();
//   endCallsNow(*channel, localChannelTerminationStatus());

namespace grpc {
class Status;
}

namespace tolvane {

class GrpcChannel;

void endCallsNow(GrpcChannel& channel, const grpc::Status& status);

}  // namespace tolvane
