#pragma once

#include "core/utils/app_errors.h"

#include <gtest/gtest.h>

#include <QString>

#include <functional>

namespace tolvane::test {

// The StateError text a call throws; empty when it throws nothing.
inline QString stateErrorOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const StateError& error) {
        return error.message();
    }
    return {};
}

} // namespace tolvane::test
