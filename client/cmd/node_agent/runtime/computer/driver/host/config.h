#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "runtime/computer/driver/driver.h"
#include "runtime/computer/session/types.h"
#include "runtime/computer/support/secret_bytes.h"

namespace computer::host {

inline constexpr std::size_t TokenBytes = 32;
inline constexpr std::size_t MaxIdentityBytes = 128;
inline constexpr int64_t MaxSessionActions = 1000;
inline constexpr std::chrono::milliseconds MaxSessionLifetime{3'600'000};
inline constexpr std::chrono::milliseconds MaxRequestAhead{30'000};

// What the bootstrap binds the run to.
struct Config {
    std::shared_ptr<driver::Factory> factory;
    driver::Target target;
    session::Scope scope;
    std::string sessionID;
    std::string environmentID;
    uint64_t leaseRevision = 0;
    SecretBytes token;
    Clock::time_point expiresAt{};
    int64_t maxActions = 0;
};

// Waiting times of the loop; tests shorten them.
struct ServeOptions {
    Clock::duration bootstrapTimeout = std::chrono::seconds(30);
    Clock::duration closeTimeout = std::chrono::seconds(3);
};

} // namespace computer::host
