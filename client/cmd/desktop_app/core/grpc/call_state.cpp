/*
 * Carries what calls have in common from registration to their single end. begin registers the
 * call and prepares its context; a call that is turned away gets its status through refuse
 * instead. settle lets one ending through and undoes what begin set up, while terminate records a
 * status that overrides whatever the transport reports.
 */
#include "core/grpc/call_state.h"

#include "core/grpc/ui_dispatch.h"

#include <QCoreApplication>

namespace tolvane {

CallState::CallState(std::shared_ptr<GrpcChannel> channel, CallInfo info, CallOptions options,
    QObject* owner)
    : channel_(std::move(channel)), info_(std::move(info)), options_(std::move(options)),
      owner_(owner), hasOwner_(owner != nullptr)
{
}

CallState::~CallState() = default;

std::optional<grpc::Status> CallState::begin()
{
    Q_ASSERT(isUiThread());
    // Needs a shared_ptr to own this object already, so begin cannot run from the constructor.
    if (!channel_->calls().add(shared_from_this())) {
        return channel_->calls().refusal().value_or(grpc::Status::CANCELLED);
    }
    registered_ = true;
    if (options_.timeout) {
        // The time counts from here: a timeout of 5000 ms begun at 12:00:00 expires at 12:00:05.
        context_.set_deadline(std::chrono::system_clock::now() + *options_.timeout);
    }
    for (const auto& [key, value] : options_.metadata) {
        context_.AddMetadata(key, value);
    }
    for (const auto& interceptor : options_.interceptors) {
        interceptor->onStart(info_, context_);
    }
    if (hasOwner_) {
        // Weak: the connection must not keep the call alive after it has ended.
        std::weak_ptr<CallState> weak = shared_from_this();
        ownerConnection_ = QObject::connect(owner_.data(), &QObject::destroyed,
            QCoreApplication::instance(), [weak] {
                if (auto self = weak.lock()) {
                    self->ownerDestroyed();
                }
            });
    }
    return std::nullopt;
}

void CallState::refuse(const grpc::Status& status)
{
    // The posted function holds the call, so it lives until the failure is delivered even if the
    // caller drops it.
    auto self = shared_from_this();
    postToUi([self, status] { self->fail(status); });
}

bool CallState::settle(grpc::Status& status)
{
    Q_ASSERT(isUiThread());
    // False tells the caller that the end was already handled, so nothing may be delivered again.
    if (settled_) {
        return false;
    }
    settled_ = true;
    if (termination_) {
        // Cancelling makes the transport report its own status; the caller and the interceptors
        // get the recorded one.
        status = *termination_;
    }
    // A refused call was never added. After terminateAll the entry is already gone and removing it
    // does nothing.
    if (registered_) {
        channel_->calls().remove(this);
    }
    QObject::disconnect(ownerConnection_);
    for (const auto& interceptor : options_.interceptors) {
        interceptor->onFinish(info_, status);
    }
    return true;
}

void CallState::terminate(const grpc::Status& status)
{
    if (settled_ || termination_) {
        return;
    }
    // Set before cancelling, so that an end caused by the cancel already finds it.
    termination_ = status;
    tryCancel();
    auto self = shared_from_this();
    postToUi([self, status] { self->fail(status); });
}

Metadata copyMetadata(const std::multimap<grpc::string_ref, grpc::string_ref>& metadata)
{
    Metadata copy;
    for (const auto& [key, value] : metadata) {
        // The string_refs only point into memory that gRPC owns. Copying by length also keeps zero
        // bytes in binary values.
        copy.emplace(std::string(key.data(), key.size()), std::string(value.data(), value.size()));
    }
    return copy;
}

} // namespace tolvane
