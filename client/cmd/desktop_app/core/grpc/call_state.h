#pragma once

#include "core/grpc/call_options.h"
#include "core/grpc/call_registry.h"
#include "core/grpc/call_result.h"
#include "core/grpc/grpc_channel.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include <grpcpp/client_context.h>

#include <memory>
#include <optional>
#include <string>

namespace tolvane {

// The untyped part of every call of the bridge. Unless noted, members are used on the UI thread
// only; gRPC's threads merely post completions to it.
class CallState : public LiveCall, public std::enable_shared_from_this<CallState> {
public:
    CallState(std::shared_ptr<GrpcChannel> channel, CallInfo info, CallOptions options, QObject* owner);
    ~CallState() override;

    CallState(const CallState&) = delete;
    CallState& operator=(const CallState&) = delete;

    const CallInfo& info() const { return info_; }
    grpc::ClientContext& context() { return context_; }
    const std::shared_ptr<grpc::Channel>& grpcChannel() const { return channel_->channel(); }

    void terminate(const grpc::Status& status) override;

protected:
    // Registers the call, applies deadline, metadata and interceptors. Returns the status to fail
    // with when the channel refuses new calls; the subclass then must not start the call but
    // report it through `refuse`.
    std::optional<grpc::Status> begin();
    // Posts the refusal so that the owner hears of it after the call was started, as with any end.
    void refuse(const grpc::Status& status);

    // True exactly once: the call's end may now be reported. A termination status replaces
    // `status`. Unregisters and runs the interceptors' onFinish.
    bool settle(grpc::Status& status);
    bool isSettled() const { return settled_; }
    bool isTerminated() const { return termination_.has_value(); }
    // False once an owner given at the start has been destroyed.
    bool ownerAlive() const { return !hasOwner_ || !owner_.isNull(); }

    // Any thread.
    void tryCancel() { context_.TryCancel(); }

    // Reports the end now with `status` (termination or refusal); UI thread.
    virtual void fail(const grpc::Status& status) = 0;
    // The owner went away: cancel and stay silent.
    virtual void ownerDestroyed() { tryCancel(); }

private:
    std::shared_ptr<GrpcChannel> channel_;
    CallInfo info_;
    CallOptions options_;
    grpc::ClientContext context_;
    QPointer<QObject> owner_;
    bool hasOwner_ = false;
    QMetaObject::Connection ownerConnection_;
    std::optional<grpc::Status> termination_;
    bool registered_ = false;
    bool settled_ = false;
};

// Copies the metadata of a finished call (any thread; the call must have ended).
Metadata copyMetadata(const std::multimap<grpc::string_ref, grpc::string_ref>& metadata);

} // namespace tolvane
