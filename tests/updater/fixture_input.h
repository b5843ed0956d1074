#pragma once

// Inputs that once found faults, kept as the fuzz targets read them (tests/updater/fixtures).
#include "fuzz_inputs.h"

#include <chrono>
#include <functional>
#include <string>

namespace updater::testing {

inline std::string fixtureInput(const std::string& name)
{
    return tolvane::fuzz::readInputFile(std::string(UPDATER_FIXTURES) + "/" + name);
}

// Seconds one call takes. Hostile inputs below are sized so that a reader with quadratic cost
// needs tens of seconds where a linear one needs milliseconds.
inline double secondsFor(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace updater::testing
