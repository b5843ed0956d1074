#pragma once

#include "core/grpc/call_state.h"
#include "core/grpc/ui_dispatch.h"

#include <grpcpp/generic/generic_stub.h>
// Serialization of protobuf messages for the typed generic stub.
#include <grpcpp/impl/codegen/proto_utils.h>
#include <grpcpp/support/client_callback.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>

namespace tolvane {

// What a stream reports, each on the UI thread. `onFinished` comes once, after the last message;
// nothing comes after `cancel` or after the handle is destroyed.
template <class Response>
struct StreamHandlers {
    std::function<void(const Response&)> onMessage;
    std::function<void(const CallStatus&)> onFinished;
    // After each write: true when the message went to the transport, false when the stream broke.
    std::function<void(bool)> onWriteDone;
};

// Every streaming shape runs on one bidirectional reactor (server streaming writes its one request
// and closes its side at once). gRPC's threads only post; reads, writes and holds are started
// from the UI thread. A hold keeps gRPC from finishing the reactor while the UI side may still
// start a read or a write; the reactor keeps itself alive until OnDone.
template <class Request, class Response>
class StreamCallState final : public CallState, public grpc::ClientBidiReactor<Request, Response> {
public:
    StreamCallState(std::shared_ptr<GrpcChannel> channel, std::string method, CallKind kind,
        CallOptions options, StreamHandlers<Response> handlers)
        : CallState(std::move(channel), CallInfo{std::move(method), kind}, std::move(options), nullptr),
          handlers_(std::move(handlers))
    {
    }

    void start()
    {
        if (auto refusal = begin()) {
            refuse(*refusal);
            return;
        }
        self_ = std::static_pointer_cast<StreamCallState>(shared_from_this());
        grpc::TemplatedGenericStub<Request, Response> stub(grpcChannel());
        stub.PrepareBidiStreamingCall(&context(), info().method, grpc::StubOptions(), this);
        started_ = true;
        this->AddHold();
        this->StartRead(&incoming_);
        pumpWrites();
        this->StartCall();
    }

    bool write(Request message)
    {
        if (writesDoneRequested_ || isClosed()) {
            return false;
        }
        queue_.push_back(std::move(message));
        pumpWrites();
        return true;
    }

    void writesDone()
    {
        writesDoneRequested_ = true;
        pumpWrites();
    }

    // Silent end requested by the owner.
    void cancel()
    {
        // The handlers are released at the end of the call, not here: cancel may run inside one.
        detached_ = true;
        queue_.clear();
        if (started_) {
            tryCancel();
            releaseHold();
        }
    }

    bool isFinished() const { return isSettled(); }
    std::size_t pendingWrites() const { return queue_.size() + (writing_ ? 1 : 0); }

    // gRPC threads. No reference is left behind here: the last one must end on the UI thread
    // (dropping a channel on gRPC's thread makes that thread join itself).
    void OnReadDone(bool ok) override
    {
        if (!ok) {
            postToUi([self = self_] { self->releaseHold(); });
            return;
        }
        postToUi([self = self_, message = std::move(incoming_)] { self->deliver(message); });
    }

    void OnWriteDone(bool ok) override
    {
        postToUi([self = self_, ok] { self->writeCompleted(ok); });
    }

    void OnDone(const grpc::Status& status) override
    {
        CallStatus end;
        end.status = status;
        end.initialMetadata = copyMetadata(context().GetServerInitialMetadata());
        end.trailingMetadata = copyMetadata(context().GetServerTrailingMetadata());
        // Moved into the task, never copied: a copy left on this thread could be the last one once
        // the UI has run the task, and the state (with the channel it keeps) would then die here,
        // on gRPC's thread inside its own completion queue.
        postToUi([self = std::move(self_), end = std::move(end)]() mutable { self->complete(std::move(end)); });
    }

private:
    bool isClosed() const { return detached_ || holdReleased_ || isSettled() || isTerminated(); }

    void deliver(const Response& message)
    {
        if (isClosed()) {
            return;
        }
        ++received_;
        if (info().kind == CallKind::ClientStreaming) {
            reply_ = message;
        } else if (handlers_.onMessage) {
            handlers_.onMessage(message);
        }
        // The handler may have cancelled or destroyed the handle.
        if (!isClosed()) {
            this->StartRead(&incoming_);
        }
    }

    void writeCompleted(bool ok)
    {
        writing_ = false;
        if (!ok) {
            queue_.clear();
        }
        if (!detached_ && !isSettled() && handlers_.onWriteDone) {
            handlers_.onWriteDone(ok);
        }
        if (ok) {
            pumpWrites();
        }
    }

    void pumpWrites()
    {
        if (!started_ || writing_ || isClosed()) {
            return;
        }
        if (!queue_.empty()) {
            outgoing_ = std::move(queue_.front());
            queue_.pop_front();
            writing_ = true;
            this->StartWrite(&outgoing_);
        } else if (writesDoneRequested_ && !writesDoneSent_) {
            writesDoneSent_ = true;
            this->StartWritesDone();
        }
    }

    void releaseHold()
    {
        if (started_ && !holdReleased_) {
            holdReleased_ = true;
            this->RemoveHold();
        }
    }

    void fail(const grpc::Status& status) override
    {
        if (started_) {
            tryCancel();
            releaseHold();
        }
        CallStatus end;
        end.status = status;
        complete(std::move(end));
    }

    void ownerDestroyed() override { cancel(); }

    void complete(CallStatus end)
    {
        if (!settle(end.status)) {
            return;
        }
        if (end.status.ok() && info().kind == CallKind::ClientStreaming) {
            if (received_ != 1) {
                end.status = grpc::Status(grpc::StatusCode::INTERNAL,
                    received_ == 0 ? "no reply to a client stream" : "more than one reply to a client stream");
            } else if (handlers_.onMessage) {
                handlers_.onMessage(reply_);
            }
        }
        if (!end.status.ok() && isTerminated()) {
            end.initialMetadata.clear();
            end.trailingMetadata.clear();
        }
        auto handlers = std::exchange(handlers_, {});
        if (!detached_ && handlers.onFinished) {
            handlers.onFinished(end);
        }
    }

    StreamHandlers<Response> handlers_;
    std::shared_ptr<StreamCallState> self_;   // until OnDone
    Response incoming_;                       // filled by gRPC between StartRead and OnReadDone
    Request outgoing_;                        // kept by us between StartWrite and OnWriteDone
    std::deque<Request> queue_;
    Response reply_;
    int received_ = 0;
    bool started_ = false;
    bool writing_ = false;
    bool writesDoneRequested_ = false;
    bool writesDoneSent_ = false;
    bool holdReleased_ = false;
    bool detached_ = false;
};

} // namespace tolvane
