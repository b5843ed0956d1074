#pragma once

#include "internal/update/error.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace updater {

struct SemVer {
    int64_t major = 0;
    int64_t minor = 0;
    int64_t patch = 0;
    std::vector<std::string> prerelease;
};

Result<SemVer> parseVersion(std::string_view text);
// -1 when a is older than b, 0 when equal, 1 when newer.
int comparePrerelease(const std::vector<std::string>& a, const std::vector<std::string>& b);
Result<int> compareVersions(std::string_view a, std::string_view b);

} // namespace updater
