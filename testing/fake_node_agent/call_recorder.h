#pragma once

#include <grpcpp/support/server_interceptor.h>

#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace tolvane::test {

// One call as the fake server received it.
struct RecordedCall {
    std::string method;                                 // "/package.Service/Method"
    std::string authority;                              // the :authority the client used
    std::multimap<std::string, std::string> metadata;   // request headers, "-bin" values decoded
    std::optional<std::chrono::system_clock::time_point> deadline;   // none without a deadline
};

// The calls that reached a server, whichever service handled them (thread-safe).
class CallRecorder {
public:
    void record(RecordedCall call);
    std::vector<RecordedCall> calls() const;
    void clear();

private:
    mutable std::mutex mutex_;
    std::vector<RecordedCall> calls_;
};

// The server interceptor that fills `recorder` (which must outlive the server).
std::unique_ptr<grpc::experimental::ServerInterceptorFactoryInterface> recordingInterceptor(
    CallRecorder& recorder);

} // namespace tolvane::test
