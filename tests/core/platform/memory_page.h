#pragma once

// The page size the memory page suites hand to the range rules.

#include <cstddef>

namespace tolvane::test {

inline constexpr std::size_t kPage = 4096;

} // namespace tolvane::test
