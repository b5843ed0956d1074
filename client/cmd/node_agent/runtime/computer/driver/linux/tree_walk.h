#pragma once

#include "runtime/computer/driver/linux/native_session.h"

namespace computer::linux_desktop {

inline constexpr int MaxWalkElements = 2000;
inline constexpr int MaxWalkMillis = 5000;

// Texts longer than these byte counts are stored empty, not cut.
inline constexpr std::size_t MaxRoleBytes = 127;
inline constexpr std::size_t MaxTextBytes = 1023;

// A breadth-first snapshot of the application's accessibility tree into the session, at most
// `limit` elements and `millis` milliseconds; running out of either marks it truncated.
NativeStatus observeTree(NativeSession& session, int limit, int millis);

} // namespace computer::linux_desktop
