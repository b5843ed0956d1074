#pragma once

// The root of the checked tree, and the app's folder in it.

#include <filesystem>

namespace tolvane::house {

inline const std::filesystem::path kRoot = std::filesystem::path(TOLVANE_SOURCE_ROOT);
inline const std::filesystem::path kAppRoot = kRoot / "client/cmd/desktop_app";

}  // namespace tolvane::house
