#pragma once

// One call of each method with an empty request, all at once, and how each ended: a handler that
// answers, refuses the empty request or holds the call open is there; UNIMPLEMENTED says no
// handler took it.
//
//   for (const ProbeAnswer& answer : probeEach(channel, paths, std::chrono::seconds(5)))
//       if (!answer.handled()) ...

#include <grpcpp/channel.h>
#include <grpcpp/support/status.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace tolvane::test {

struct ProbeAnswer {
    std::string path;
    bool replied = false;  // a reply came before the end
    grpc::StatusCode code = grpc::StatusCode::UNKNOWN;
    std::string message;

    // A call still open at the deadline was held by a handler: a stream that waits for events.
    bool handled() const { return replied || (code != grpc::StatusCode::UNIMPLEMENTED && code != grpc::StatusCode::UNAVAILABLE); }
};

// In the order of `paths`. Each call ends with its first reply (then cancelled), its status or
// its deadline, whichever comes first.
std::vector<ProbeAnswer> probeEach(const std::shared_ptr<grpc::Channel>& channel, const std::vector<std::string>& paths,
    std::chrono::milliseconds deadline);

} // namespace tolvane::test
