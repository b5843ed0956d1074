#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/computer/action/action.h"
#include "runtime/computer/driver/errors.h"
#include "runtime/computer/support/context.h"

// The contract between the session layer and a concrete environment that sees and drives one
// target.
namespace computer::driver {

// The protocol's isolation numbers.
enum class Isolation : uint8_t { None = 0, SharedDesktop = 1, Browser = 2, Desktop = 3, Remote = 4 };

struct Target {
    std::string id;
    std::string driver; // the name of the environment kind
    Isolation requiredIsolation = Isolation::None;
    bool operator==(const Target&) const = default;
};

struct OpenRequest {
    Target target;
    std::string spaceID;
    std::string threadID;
    std::string sessionID;
    Clock::time_point expiresAt{};
    int64_t maxActions = 0;
};

struct ObserveRequest {
    bool image = false;
    int64_t maxElements = 0;
    int64_t maxImageBytes = 0;
};

struct Capabilities {
    Isolation isolation = Isolation::None;
    std::vector<action::Kind> actions;
    bool semantic = false;
    bool image = false;
    std::string seat; // the input seat this environment drives
};

struct ExecuteResult {
    action::Receipt receipt;
    Error err;
};

// One opened target. Calls are serialised by the session layer; every call honours its context.
class Environment {
public:
    virtual ~Environment() = default;

    // Cheap; may be called at any time.
    virtual Capabilities capabilities() const = 0;
    // Releases held input and the target. After it, operations report ErrTargetGone.
    virtual Error close(const Context& ctx) = 0;
    // The receipt always carries the action's identifier and times.
    virtual ExecuteResult execute(const Context& ctx, const action::Action& action) = 0;
    virtual Result<action::Observation> observe(const Context& ctx, const ObserveRequest& request) = 0;
    // Releases held input (pressed buttons) and forgets the current observation.
    virtual Error releaseInput(const Context& ctx) = 0;
};

class Factory {
public:
    virtual ~Factory() = default;
    virtual Result<std::shared_ptr<Environment>> open(const Context& ctx, const OpenRequest& request) = 0;
};

} // namespace computer::driver
