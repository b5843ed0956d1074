#pragma once

#include <chrono>
#include <optional>
#include <string>

#include <google/protobuf/message.h>

#include "brivanta/computer/driver/host.pb.h"

// The node agent's end of the driver's pipes, for tests and the benchmark.
namespace computer::testing {

namespace frames = brivanta::computer::driver;
namespace wire = brivanta::facade::computer;

// Identities every test bootstrap uses.
inline constexpr const char* TestSessionID = "session-1";
inline constexpr const char* TestEnvironmentID = "environment-1";
inline constexpr uint64_t TestLeaseRevision = 7;
std::string testToken();

// A bootstrap that the driver accepts: sim driver, shared desktop, one hour minus a minute.
frames::Bootstrap validBootstrap();
// A bound request with the given number and a deadline 10 seconds ahead.
frames::Request boundRequest(uint64_t id);
frames::Request openRequest(uint64_t id = 1);
frames::Request observeRequest(uint64_t id, bool image = true);
frames::Request actionRequest(uint64_t id, const wire::Action& action);
wire::Action invokeAction(const std::string& actionID, const wire::Observation& seen, const std::string& elementID);
wire::Action clickAction(const std::string& actionID, const wire::Observation& seen);

int64_t nowMillis();

// One frame: the 4-byte big-endian length and the bytes.
std::string frameOf(const std::string& body);
std::string frameOf(const google::protobuf::Message& message);

class NodeAgentSide {
public:
    // Writes to `toDriver`, reads from `fromDriver`; both are closed on destruction.
    NodeAgentSide(int toDriver, int fromDriver);
    ~NodeAgentSide();
    NodeAgentSide(const NodeAgentSide&) = delete;
    NodeAgentSide& operator=(const NodeAgentSide&) = delete;

    bool send(const google::protobuf::Message& message);
    bool sendRaw(const std::string& bytes);
    // The next response, or nothing when the driver closed its output or the time ran out.
    std::optional<frames::Response> receive(std::chrono::milliseconds timeout = std::chrono::seconds(10));
    // The next frame's body, unparsed.
    std::optional<std::string> receiveFrame(std::chrono::milliseconds timeout = std::chrono::seconds(10));
    // True when the driver closed its output (end of stream) within the time.
    bool seesEnd(std::chrono::milliseconds timeout = std::chrono::seconds(10));
    void closeOutput();

    // One request, one response.
    std::optional<frames::Response> call(const frames::Request& request);

private:
    bool readExactly(char* data, std::size_t size, std::chrono::steady_clock::time_point until);
    int toDriver_;
    int fromDriver_;
};

} // namespace computer::testing
