#pragma once

#include <chrono>
#include <compare>
#include <cstdint>
#include <string>

#include "runtime/computer/driver/driver.h"

namespace computer::session {

// One space and thread: the unit that grants and sessions belong to.
struct Scope {
    std::string spaceID;
    std::string threadID;
    auto operator<=>(const Scope&) const = default;
};

struct Limits {
    int64_t maxActions = 0;
    Clock::duration duration{};
};

// The facade's Owner numbers: paused, agent, user.
enum class Owner : uint8_t { Nobody = 0, Agent = 1, User = 2 };

struct Info {
    std::string id;
    std::string targetID;
    Owner owner = Owner::Nobody;
    uint64_t ownershipRevision = 0;
    driver::Isolation isolation = driver::Isolation::None;
    bool closed = false;
};

inline const Error ErrDisabled = Error::make("请先主动开启 Computer Use");
inline const Error ErrScope = Error::make("Computer Use 会话不属于当前空间或对话");
inline const Error ErrClosed = Error::make("Computer Use 会话已关闭");
inline const Error ErrOwnership = Error::make("Computer Use 输入控制权已变化");
inline const Error ErrConflict = Error::make("动作身份已被不同请求使用");
inline const Error ErrBudget = Error::make("Computer Use 已达到本次执行预算");
inline const Error ErrBusy = Error::make("目标输入环境正在使用或等待清理");

// Limits of the session layer.
inline constexpr int64_t MaxActionsPerGrant = 1000;
inline constexpr Clock::duration MaxGrantDuration = std::chrono::seconds(3600);
inline constexpr int64_t MaxObservedElements = 2000;
inline constexpr int64_t MaxObservedImageBytes = 16'777'216;
inline constexpr Clock::duration EnvironmentCallTimeout = std::chrono::seconds(15);
inline constexpr Clock::duration CleanupTimeout = std::chrono::seconds(5);

} // namespace computer::session
