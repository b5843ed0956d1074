#pragma once

#include "core/grpc/call_state.h"
#include "core/grpc/ui_dispatch.h"

#include <grpcpp/generic/generic_stub.h>
// Serialization of protobuf messages for the typed generic stub.
#include <grpcpp/impl/codegen/proto_utils.h>

#include <functional>
#include <memory>
#include <string>

namespace tolvane {

// One unary call on gRPC's callback API. The completion is copied on gRPC's thread and handed
// to the UI thread, where the result is reported once (a termination may have come first).
// Once the owner is gone, `orphaned` (if given) runs instead of the completion, at once: whoever
// waits for the completion learns that it never comes.
template <class Request, class Response>
class UnaryCallState final : public CallState {
public:
    using Done = std::function<void(UnaryResult<Response>)>;

    UnaryCallState(std::shared_ptr<GrpcChannel> channel, std::string method, Request request,
        CallOptions options, QObject* owner, Done done, std::function<void()> orphaned = {})
        : CallState(std::move(channel), CallInfo{std::move(method), CallKind::Unary},
              std::move(options), owner),
          request_(std::move(request)), done_(std::move(done)), orphaned_(std::move(orphaned))
    {
    }

    void start()
    {
        if (auto refusal = begin()) {
            refuse(*refusal);
            return;
        }
        auto self = std::static_pointer_cast<UnaryCallState>(shared_from_this());
        grpc::TemplatedGenericStub<Request, Response> stub(grpcChannel());
        stub.UnaryCall(&context(), info().method, grpc::StubOptions(), &request_, &response_,
            [self](grpc::Status status) mutable {
                UnaryResult<Response> result;
                result.status = std::move(status);
                result.initialMetadata = copyMetadata(self->context().GetServerInitialMetadata());
                result.trailingMetadata = copyMetadata(self->context().GetServerTrailingMetadata());
                // Handed over, not copied: a copy left here could be the last one, and the state
                // (with the channel it keeps) would then die on gRPC's thread, inside its own
                // completion queue.
                postToUi([self = std::move(self), result = std::move(result)]() mutable {
                    if (result.status.ok()) {
                        result.response = std::move(self->response_);
                    }
                    self->complete(std::move(result));
                });
            });
    }

private:
    void ownerDestroyed() override
    {
        tryCancel();
        // The call still ends (and unregisters) when gRPC reports the cancellation; only the
        // report is dropped.
        done_ = nullptr;
        if (auto orphaned = std::exchange(orphaned_, nullptr)) {
            orphaned();
        }
    }

    void fail(const grpc::Status& status) override
    {
        UnaryResult<Response> result;
        result.status = status;
        complete(std::move(result));
    }

    void complete(UnaryResult<Response> result)
    {
        if (!settle(result.status)) {
            return;
        }
        if (!result.status.ok()) {
            // A termination may replace a reply that was already on its way.
            result.response = Response();
            result.initialMetadata.clear();
            result.trailingMetadata.clear();
        }
        auto done = std::exchange(done_, nullptr);
        auto orphaned = std::exchange(orphaned_, nullptr);
        if (done && ownerAlive()) {
            done(std::move(result));
        } else if (orphaned) {
            // An owner gone before the call began was never watched.
            orphaned();
        }
    }

    Request request_;
    Response response_;
    Done done_;
    std::function<void()> orphaned_;
};

} // namespace tolvane
