#include "runtime/computer/driver/host/server.h"
#include "runtime/computer/protocol/mapping.h"

namespace computer::host {
namespace {

// Answers a request that breaks the protocol; the session always ends after it.
bool protocolFailure(frames::Response& response)
{
    response.clear_payload();
    response.set_failure(frames::FAILURE_PROTOCOL);
    return true;
}

void encodeCapabilities(const driver::Capabilities& caps, frames::Capabilities* out)
{
    out->set_isolation(static_cast<protocol::wire::Isolation>(caps.isolation));
    for (action::Kind kind : caps.actions) {
        if (kind != action::Kind::Snapshot)
            out->add_actions(static_cast<protocol::wire::ActionKind>(kind));
    }
    out->set_semantic(caps.semantic);
    out->set_image(caps.image);
    out->set_seat(caps.seat);
}

} // namespace

Server::Server(const Config& cfg, EventLoop::Post spawn)
    : cfg_(cfg)
    , capture_(std::make_shared<CaptureFactory>(cfg.factory))
    , control_(nullptr)
    , executor_(nullptr)
{
    auto views = session::create(capture_, std::move(spawn));
    control_ = views.control;
    executor_ = views.executor;
}

bool Server::dispatch(const Context& ctx, const frames::Request& request, frames::Response& response)
{
    const session::Scope& scope = cfg_.scope;
    switch (request.payload_case()) {
    case frames::Request::kOpen:
        return bound() ? protocolFailure(response) : open(ctx, response);
    case frames::Request::kObserve:
        return bound() ? observe(ctx, request.observe(), response) : protocolFailure(response);
    case frames::Request::kAction:
        return act(ctx, request, response);
    case frames::Request::kReleaseInput: {
        if (!bound())
            return protocolFailure(response);
        const Error err = executor_.releaseInput(ctx, scope, info_.id);
        if (!err)
            response.mutable_released();
        response.set_failure(classify(err));
        return false;
    }
    case frames::Request::kRelease: {
        if (!bound())
            return protocolFailure(response);
        const Error err = control_.setOwner(ctx, scope, info_.id, session::Owner::Nobody).err;
        if (!err)
            response.mutable_released();
        response.set_failure(classify(err));
        return false;
    }
    case frames::Request::kClose: {
        const Error err = control_.disable(ctx, scope);
        if (!err)
            response.mutable_closed();
        response.set_failure(classify(err));
        return true;
    }
    default:
        return protocolFailure(response);
    }
}

bool Server::open(const Context& ctx, frames::Response& response)
{
    const session::Limits limits{cfg_.maxActions, cfg_.expiresAt - Clock::now()};
    Error err = control_.enable(cfg_.scope, cfg_.target, limits);
    if (!err) {
        auto opened = executor_.open(ctx, cfg_.scope, cfg_.target);
        info_ = opened.value;
        err = opened.err;
    }
    if (!err)
        encodeCapabilities(capture_->capabilities(), response.mutable_capabilities());
    response.set_failure(classify(err));
    return static_cast<bool>(err);
}

bool Server::observe(const Context& ctx, const frames::Observe& request, frames::Response& response)
{
    const driver::ObserveRequest observeRequest{request.image(), static_cast<int64_t>(request.max_elements()),
        static_cast<int64_t>(request.max_image_bytes())};
    auto observed = executor_.observe(ctx, cfg_.scope, info_.id, observeRequest);
    if (!observed.err)
        protocol::encodeObservation(observed.value, response.mutable_observation());
    response.set_failure(classify(observed.err));
    return false;
}

bool Server::act(const Context& ctx, const frames::Request& request, frames::Response& response)
{
    if (!bound() || request.action().ownership_revision() != cfg_.leaseRevision)
        return protocolFailure(response);
    auto decoded = protocol::decodeAction(&request.action());
    if (decoded.err) {
        response.set_failure(classify(decoded.err));
        return false;
    }
    // The session's own revision replaces the lease: once ownership changes, the agent's actions
    // stop being accepted. The executor validates the action again with it.
    decoded.value.ownershipRevision = info_.ownershipRevision;
    auto [receipt, err] = executor_.execute(ctx, cfg_.scope, info_.id, decoded.value);
    if (!receipt.actionID.empty())
        protocol::encodeReceipt(receipt, response.mutable_receipt());
    response.set_failure(classify(err));
    return false;
}

} // namespace computer::host
