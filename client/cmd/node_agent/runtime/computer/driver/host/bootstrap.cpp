#include "runtime/computer/driver/host/frame.h"
#include "runtime/computer/driver/host/serve.h"
#include "runtime/computer/protocol/mapping.h"
#include "runtime/computer/support/text.h"

namespace computer::host {
namespace {

namespace frames = brivanta::computer::driver;

Error checkIdentity(const frames::Bootstrap& b)
{
    for (const std::string* field : {&b.space_id(), &b.thread_id(), &b.target_id(), &b.driver(),
             &b.session_id(), &b.environment_id()}) {
        if (!presentAndBounded(*field, MaxIdentityBytes))
            return ErrBootstrapIdentity;
    }
    return {};
}

// Compared in whole milliseconds so that no far-away value is ever converted to a time point.
bool expiryAhead(int64_t expiresAtMs)
{
    const int64_t now = protocol::unixMillis(Clock::now());
    return expiresAtMs > now && expiresAtMs - now <= MaxSessionLifetime.count();
}

Error checkAuthorization(const frames::Bootstrap& b)
{
    const int isolation = b.isolation();
    if (b.version() != Version || b.lease_revision() == 0 || b.token().size() != TokenBytes
        || b.max_actions() < 1 || b.max_actions() > MaxSessionActions || !expiryAhead(b.expires_at_unix_ms())
        || isolation < 1 || isolation > 4 || !b.GetReflection()->GetUnknownFields(b).empty())
        return ErrBootstrapAuthorization;
    return {};
}

Config configOf(const frames::Bootstrap& b, std::shared_ptr<driver::Factory> factory)
{
    Config cfg;
    cfg.factory = std::move(factory);
    cfg.target = {b.target_id(), b.driver(), static_cast<driver::Isolation>(b.isolation())};
    cfg.scope = {b.space_id(), b.thread_id()};
    cfg.sessionID = b.session_id();
    cfg.environmentID = b.environment_id();
    cfg.leaseRevision = b.lease_revision();
    cfg.token = SecretBytes(b.token());
    cfg.expiresAt = Clock::time_point(std::chrono::milliseconds(b.expires_at_unix_ms()));
    cfg.maxActions = b.max_actions();
    return cfg;
}

struct ZeroToken {
    frames::Bootstrap& bootstrap;
    ~ZeroToken() { zeroize(*bootstrap.mutable_token()); }
};

} // namespace

Error validateBootstrap(const frames::Bootstrap* bootstrap)
{
    if (!bootstrap)
        return ErrBootstrapMissing;
    if (Error err = checkIdentity(*bootstrap))
        return err;
    return checkAuthorization(*bootstrap);
}

Error serveBootstrap(const Context& root, ByteStream* stream, std::shared_ptr<driver::Factory> factory,
    const ServeOptions& options)
{
    if (!stream)
        return ErrBootstrapPipes;
    CloseOnExit closer{stream};
    frames::Bootstrap bootstrap;
    ZeroToken zero{bootstrap};
    Error err;
    {
        // The wait for the bootstrap is bounded; its end makes the read return.
        CancelableContext wait = CancelableContext::withTimeout(root, options.bootstrapTimeout);
        CancelOnExit release(wait);
        err = readFrame(wait.ctx(), *stream, bootstrap);
        if (wait.ctx().done())
            err = wait.ctx().err();
    }
    if (err)
        return err;
    if (Error invalid = validateBootstrap(&bootstrap))
        return invalid;
    const Config cfg = configOf(bootstrap, std::move(factory));
    return serve(root, stream, cfg, options);
}

} // namespace computer::host
