/*
 * Answers a call of any method as raw bytes, with no message type known. CreateReactor copies the
 * configured reply, so a later setReply affects only later calls.
 */
#include "testing/fake_node_agent/catch_all_service.h"

#include <grpcpp/support/byte_buffer.h>

namespace tolvane::test {
namespace {

// Reads the first request (if any), then answers once and finishes.
class CatchAllReactor final : public grpc::ServerGenericBidiReactor {
public:
    CatchAllReactor(grpc::Status status, std::string bytes)
        : status_(std::move(status)), bytes_(std::move(bytes))
    {
        StartRead(&request_);
    }

    // The flag is ignored, so a client that ends its side without sending a message still gets the
    // answer.
    void OnReadDone(bool) override
    {
        if (!status_.ok()) {
            Finish(status_);
            return;
        }
        grpc::Slice slice(bytes_);
        response_ = grpc::ByteBuffer(&slice, 1);
        // The write is asynchronous, so the buffer is a member that lives until OnDone.
        StartWriteAndFinish(&response_, grpc::WriteOptions(), status_);
    }

    // The last callback of a call, so the reactor made with new can free itself here.
    void OnDone() override { delete this; }

private:
    grpc::Status status_;
    std::string bytes_;
    grpc::ByteBuffer request_;
    grpc::ByteBuffer response_;
};

} // namespace

void CatchAllService::setReply(grpc::Status status, std::string replyBytes)
{
    std::lock_guard lock(mutex_);
    reply_ = Reply{std::move(status), std::move(replyBytes)};
}

CatchAllService::Reply CatchAllService::reply() const
{
    std::lock_guard lock(mutex_);
    return reply_;
}

grpc::ServerGenericBidiReactor* CatchAllService::CreateReactor(grpc::GenericCallbackServerContext*)
{
    auto [status, bytes] = reply();
    return new CatchAllReactor(std::move(status), std::move(bytes));
}

} // namespace tolvane::test
