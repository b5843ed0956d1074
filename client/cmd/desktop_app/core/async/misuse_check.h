#pragma once

// Programming errors in the foundation (advancing a fake clock backwards, a provider cycle, a
// container used after disposal) stop the process with a clear message in every build type, so a
// test that misuses them fails loudly instead of going on with wrong timing or state.
//
//   requireUsage(ms >= 0, "FakeClock::advance: negative duration");

namespace tolvane {

[[noreturn]] void failUsage(const char* message);

inline void requireUsage(bool condition, const char* message)
{
    if (!condition) {
        failUsage(message);
    }
}

}  // namespace tolvane
