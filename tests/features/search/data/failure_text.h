#pragma once

// What a conversion or mapping threw, or "accepted" when it threw nothing.

#include <exception>
#include <functional>
#include <string>

namespace tolvane::test {

inline std::string failureOf(const std::function<void()>& run)
{
    try {
        run();
    } catch (const std::exception& error) {
        return error.what();
    }
    return "accepted";
}

} // namespace tolvane::test
