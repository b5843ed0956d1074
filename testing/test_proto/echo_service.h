#pragma once

// EchoService as echo.proto describes it. Every answer carries the initial header
// "x-echo-initial: hello" and the trailer "x-echo-trailing: bye"; `calls()` counts the calls that
// have ended on the server, `cancelled()` those that saw the client cancel.

#include "tolvane/test/echo.grpc.pb.h"

#include <atomic>

namespace tolvane::test {

class EchoServiceImpl final : public EchoService::Service {
public:
    grpc::Status Echo(grpc::ServerContext* context, const EchoRequest* request,
        EchoResponse* response) override;
    grpc::Status Expand(grpc::ServerContext* context, const EchoRequest* request,
        grpc::ServerWriter<EchoResponse>* writer) override;
    grpc::Status Collect(grpc::ServerContext* context, grpc::ServerReader<EchoRequest>* reader,
        EchoResponse* response) override;
    grpc::Status Chat(grpc::ServerContext* context,
        grpc::ServerReaderWriter<EchoResponse, EchoRequest>* stream) override;

    int finishedCalls() const { return finished_; }
    int cancelledCalls() const { return cancelled_; }

private:
    grpc::Status finish(grpc::ServerContext* context, grpc::Status status);

    std::atomic<int> finished_{0};
    std::atomic<int> cancelled_{0};
};

} // namespace tolvane::test
