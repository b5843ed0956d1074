#pragma once

#include <grpcpp/generic/async_generic_service.h>
#include <grpcpp/support/status.h>

#include <mutex>
#include <optional>
#include <string>

namespace tolvane::test {

// Answers every method that no registered service serves: with the configured status (default
// UNIMPLEMENTED) and, when the status is OK, with the configured reply bytes (a serialized
// message; empty bytes parse as a default message).
class CatchAllService final : public grpc::CallbackGenericService {
public:
    void setReply(grpc::Status status, std::string replyBytes = {});

    grpc::ServerGenericBidiReactor* CreateReactor(grpc::GenericCallbackServerContext* context) override;

private:
    struct Reply {
        grpc::Status status;
        std::string bytes;
    };
    Reply reply() const;

    mutable std::mutex mutex_;
    Reply reply_{grpc::Status(grpc::StatusCode::UNIMPLEMENTED, "not served by the fake node agent"), {}};
};

} // namespace tolvane::test
