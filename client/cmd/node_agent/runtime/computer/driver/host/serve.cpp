#include <limits>
#include <optional>

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>

#include "runtime/computer/driver/host/frame.h"
#include "runtime/computer/driver/host/request_arenas.h"
#include "runtime/computer/driver/host/serve.h"
#include "runtime/computer/driver/host/server.h"
#include "runtime/computer/protocol/mapping.h"
#include "runtime/computer/support/text.h"

namespace computer::host {
namespace {

Error checkConfig(const Config& cfg)
{
    const auto now = Clock::now();
    const auto sized = [](const std::string& s) { return !s.empty() && s.size() <= MaxIdentityBytes; };
    if (!cfg.factory || trimSpace(cfg.scope.spaceID).empty() || trimSpace(cfg.scope.threadID).empty()
        || !sized(cfg.sessionID) || !sized(cfg.environmentID) || cfg.leaseRevision == 0
        || cfg.token.size() != TokenBytes || cfg.maxActions < 1 || cfg.maxActions > MaxSessionActions
        || cfg.expiresAt <= now || cfg.expiresAt - now > MaxSessionLifetime)
        return ErrServeConfig;
    return {};
}

// The request carries exactly the bootstrap's binding and a deadline the loop may wait for.
bool isBound(const frames::Request& r, const Config& cfg)
{
    const int64_t now = protocol::unixMillis(Clock::now());
    const int64_t deadline = r.deadline_unix_ms();
    return r.version() == Version && r.request_id() != 0 && r.session_id() == cfg.sessionID
        && r.environment_id() == cfg.environmentID && r.lease_revision() == cfg.leaseRevision
        && deadline > now && deadline <= protocol::unixMillis(cfg.expiresAt)
        && deadline - now <= MaxRequestAhead.count() && r.GetReflection()->GetUnknownFields(r).empty();
}

bool provesToken(const frames::Request& r, const SecretBytes& token)
{
    return r.has_open() && constantTimeEqual(r.open().token(), token);
}

void zeroOpenToken(frames::Request& request)
{
    if (request.has_open())
        zeroize(*request.mutable_open()->mutable_token());
}

std::optional<std::string> deterministicEncoding(const frames::Request& request)
{
    std::string encoded;
    google::protobuf::io::StringOutputStream out(&encoded);
    google::protobuf::io::CodedOutputStream coded(&out);
    coded.SetSerializationDeterministic(true);
    if (!request.SerializeToCodedStream(&coded))
        return std::nullopt;
    coded.Trim();
    return encoded;
}

// Whether `r`, numbered like the last answered request, is that request sent again. Only a
// repeated number pays for the comparison. The kept request has its token zeroed, so an opening
// request must prove the token again and is compared with its token zeroed alike.
bool repeatsLast(const frames::Request& r, const frames::Request& last, const SecretBytes& token)
{
    if (r.has_open() && !provesToken(r, token))
        return false;
    frames::Request copy = r;
    zeroOpenToken(copy);
    const std::optional<std::string> mine = deterministicEncoding(copy);
    const std::optional<std::string> theirs = deterministicEncoding(last);
    return mine && theirs && *mine == *theirs;
}

// Writes a refusal; the loop ends with `err` whatever the write does.
Error refuse(const Context& ctx, ByteStream& stream, frames::Response& response, frames::Failure failure, const Error& err)
{
    response.set_failure(failure);
    writeFrame(ctx, stream, response);
    return err;
}

// Releases every session and environment when the loop returns, with a context of its own.
struct ReleaseSessions {
    Server& server;
    Clock::duration timeout;
    ~ReleaseSessions()
    {
        server.control().revoke();
        CancelableContext ctx = CancelableContext::withTimeout(Context::background(), timeout);
        CancelOnExit release(ctx);
        server.control().close(ctx.ctx());
    }
};

struct ZeroOpenToken {
    frames::Request& request;
    ~ZeroOpenToken() { zeroOpenToken(request); }
};

} // namespace

Error serve(const Context& root, ByteStream* stream, const Config& cfg, const ServeOptions& options)
{
    if (!stream)
        return ErrServePipes;
    CloseOnExit closer{stream};
    if (Error err = checkConfig(cfg))
        return err;
    const SecretBytes token = cfg.token;
    // The session context ends at the expiry; reads and writes wait on it, so nothing is served
    // after it.
    CancelableContext session = CancelableContext::withDeadline(root, cfg.expiresAt);
    CancelOnExit endSession(session);
    const Context& ctx = session.ctx();
    Server server(cfg, EventLoop::current().poster());
    ReleaseSessions releaseSessions{server, options.closeTimeout};

    // A request and its answer live in an arena dropped whole at the next turn but one: the last
    // answered pair stays in the other arena, for a resent request.
    RequestArenas arenas;
    std::size_t turn = 0;
    uint64_t previous = 0;
    const frames::Request* last = nullptr; // its token zeroed
    const frames::Response* cached = nullptr;
    for (;;) {
        google::protobuf::Arena& arena = arenas.reset(turn);
        frames::Request& request = *google::protobuf::Arena::CreateMessage<frames::Request>(&arena);
        ZeroOpenToken zero{request};
        if (Error err = readFrame(ctx, *stream, request))
            return err;
        frames::Response& response = *google::protobuf::Arena::CreateMessage<frames::Response>(&arena);
        response.set_version(Version);
        response.set_request_id(request.request_id());
        if (ctx.done())
            return ctx.err();
        if (!isBound(request, cfg))
            return refuse(ctx, *stream, response, frames::FAILURE_PROTOCOL, ErrRequestBinding);
        if (request.request_id() == previous && cached && repeatsLast(request, *last, token)) {
            if (Error err = writeFrame(ctx, *stream, *cached))
                return err;
            continue;
        }
        if (previous == std::numeric_limits<uint64_t>::max() || request.request_id() != previous + 1)
            return refuse(ctx, *stream, response, frames::FAILURE_PROTOCOL, ErrRequestSequence);
        if (previous == 0 && !provesToken(request, token))
            return refuse(ctx, *stream, response, frames::FAILURE_PERMISSION, ErrHandshake);

        bool ends;
        {
            const auto deadline = Clock::time_point(std::chrono::milliseconds(request.deadline_unix_ms()));
            CancelableContext perRequest = CancelableContext::withDeadline(ctx, deadline);
            CancelOnExit release(perRequest);
            ends = server.dispatch(perRequest.ctx(), request, response);
        }
        previous = request.request_id();
        if (Error err = writeFrame(ctx, *stream, response))
            return err;
        if (ends)
            return {};
        last = &request;
        cached = &response;
        turn = 1 - turn;
    }
}

} // namespace computer::host
