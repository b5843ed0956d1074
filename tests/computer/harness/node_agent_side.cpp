/*
 * Plays the node agent's end of the two pipes: builds requests bound to the test session, frames
 * them with a 4-byte big-endian length, and reads the answers against a deadline. The bootstrap
 * and the requests share the same session, environment and lease constants and token, so they
 * match each other. A call goes through send, frameOf and sendRaw, then back through receive,
 * receiveFrame and readExactly. Both descriptors are owned here and closed by the destructor.
 */
#include "node_agent_side.h"

#include <cerrno>

#include <poll.h>
#include <unistd.h>

namespace computer::testing {

std::string testToken()
{
    return std::string(32, 'k');
}

int64_t nowMillis()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::system_clock::now().time_since_epoch()).count();
}

frames::Bootstrap validBootstrap()
{
    frames::Bootstrap b;
    b.set_version(1);
    b.set_space_id("space-1");
    b.set_thread_id("thread-1");
    b.set_target_id("application:net.example.notes");
    b.set_driver("sim");
    b.set_isolation(wire::ISOLATION_SHARED_DESKTOP);
    b.set_session_id(TestSessionID);
    b.set_environment_id(TestEnvironmentID);
    b.set_lease_revision(TestLeaseRevision);
    b.set_token(testToken());
    b.set_expires_at_unix_ms(nowMillis() + 59 * 60 * 1000);
    b.set_max_actions(100);
    return b;
}

frames::Request boundRequest(uint64_t id)
{
    frames::Request r;
    r.set_version(1);
    r.set_request_id(id);
    r.set_session_id(TestSessionID);
    r.set_environment_id(TestEnvironmentID);
    r.set_lease_revision(TestLeaseRevision);
    r.set_deadline_unix_ms(nowMillis() + 10'000);
    return r;
}

frames::Request openRequest(uint64_t id)
{
    frames::Request r = boundRequest(id);
    r.mutable_open()->set_token(testToken());
    return r;
}

frames::Request observeRequest(uint64_t id, bool image)
{
    frames::Request r = boundRequest(id);
    r.mutable_observe()->set_image(image);
    r.mutable_observe()->set_max_elements(100);
    r.mutable_observe()->set_max_image_bytes(1'000'000);
    return r;
}

frames::Request actionRequest(uint64_t id, const wire::Action& action)
{
    frames::Request r = boundRequest(id);
    *r.mutable_action() = action;
    return r;
}

namespace {
// Copies the observation's id and revision, which tie the action to that view: once another action
// has used it up, the driver answers that it is stale.
wire::Action planned(const std::string& actionID, const wire::Observation& seen, wire::ActionKind kind)
{
    wire::Action a;
    a.set_action_id(actionID);
    a.set_observation_id(seen.observation_id());
    a.set_surface_revision(seen.surface_revision());
    a.set_ownership_revision(TestLeaseRevision);
    a.set_kind(kind);
    return a;
}
} // namespace

wire::Action invokeAction(const std::string& actionID, const wire::Observation& seen, const std::string& elementID)
{
    wire::Action a = planned(actionID, seen, wire::ACTION_KIND_INVOKE);
    a.mutable_element()->set_element_id(elementID);
    return a;
}

wire::Action clickAction(const std::string& actionID, const wire::Observation& seen)
{
    wire::Action a = planned(actionID, seen, wire::ACTION_KIND_CLICK);
    a.mutable_pointer()->mutable_at()->set_x(0.5);
    a.mutable_pointer()->mutable_at()->set_y(0.5);
    a.mutable_pointer()->set_button(wire::BUTTON_LEFT);
    return a;
}

NodeAgentSide::NodeAgentSide(int toDriver, int fromDriver)
    : toDriver_(toDriver)
    , fromDriver_(fromDriver)
{
}

NodeAgentSide::~NodeAgentSide()
{
    closeOutput();
    if (fromDriver_ >= 0)
        ::close(fromDriver_);
}

void NodeAgentSide::closeOutput()
{
    if (toDriver_ >= 0)
        ::close(toDriver_);
    // Marks the end as closed, so that the destructor's second call does not close a descriptor
    // number that has since been given to something else.
    toDriver_ = -1;
}

bool NodeAgentSide::sendRaw(const std::string& bytes)
{
    std::size_t done = 0;
    // A pipe may take part of a large frame, so the rest is written from where the last write
    // stopped.
    while (done < bytes.size()) {
        const ssize_t n = ::write(toDriver_, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

std::string frameOf(const std::string& body)
{
    // A body of 300 bytes gets the prefix 00 00 01 2c.
    const auto n = static_cast<uint32_t>(body.size());
    return std::string{static_cast<char>(n >> 24), static_cast<char>(n >> 16), static_cast<char>(n >> 8),
               static_cast<char>(n)} + body;
}

std::string frameOf(const google::protobuf::Message& message)
{
    return frameOf(message.SerializeAsString());
}

bool NodeAgentSide::send(const google::protobuf::Message& message)
{
    return sendRaw(frameOf(message));
}

bool NodeAgentSide::readExactly(char* data, std::size_t size, std::chrono::steady_clock::time_point until)
{
    std::size_t done = 0;
    while (done < size) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        pollfd p{fromDriver_, POLLIN, 0};
        // A timeout or an interrupted poll goes back to the top, where the time left is worked out
        // again and ends the wait once it is used up.
        if (::poll(&p, 1, static_cast<int>(left.count())) <= 0)
            continue;
        const ssize_t n = ::read(fromDriver_, data + done, size - done);
        if (n < 0 && errno == EINTR)
            continue;
        // Zero is the end of the stream: a frame cut off here counts as failed, even with some
        // bytes read.
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

std::optional<frames::Response> NodeAgentSide::receive(std::chrono::milliseconds timeout)
{
    std::optional<std::string> body = receiveFrame(timeout);
    frames::Response response;
    if (!body || !response.ParseFromString(*body))
        return std::nullopt;
    return response;
}

std::optional<std::string> NodeAgentSide::receiveFrame(std::chrono::milliseconds timeout)
{
    // One deadline covers header and body together, so a slow header leaves less time for the
    // body.
    const auto until = std::chrono::steady_clock::now() + timeout;
    unsigned char header[4];
    if (!readExactly(reinterpret_cast<char*>(header), 4, until))
        return std::nullopt;
    // The header bytes are unsigned, since a signed byte of 0x80 or more would spread ones over
    // the higher bits.
    const uint32_t n = (uint32_t(header[0]) << 24) | (uint32_t(header[1]) << 16) | (uint32_t(header[2]) << 8) | header[3];
    std::string body(n, '\0');
    if (!readExactly(body.data(), n, until))
        return std::nullopt;
    return body;
}

// Reads and drops leftover bytes until the end shows, so call it after the answers of interest
// have been received. A read error other than an interruption counts as the end too; running out
// of time gives false.
bool NodeAgentSide::seesEnd(std::chrono::milliseconds timeout)
{
    const auto until = std::chrono::steady_clock::now() + timeout;
    char byte;
    while (std::chrono::steady_clock::now() < until) {
        pollfd p{fromDriver_, POLLIN, 0};
        if (::poll(&p, 1, 50) <= 0)
            continue;
        const ssize_t n = ::read(fromDriver_, &byte, 1);
        if (n == 0)
            return true;
        if (n < 0 && errno != EINTR)
            return true;
    }
    return false;
}

// Returns the next frame that arrives without comparing request numbers, so earlier answers must
// be read first.
std::optional<frames::Response> NodeAgentSide::call(const frames::Request& request)
{
    if (!send(request))
        return std::nullopt;
    return receive();
}

} // namespace computer::testing
