#pragma once

#include <string_view>

namespace updater {

// "^[A-Za-z0-9][A-Za-z0-9._-]{0,127}$": release ids, channels, component names, version pointers.
bool isIdentifier(std::string_view text);
// "^[a-f0-9]{64}$".
bool isDigest(std::string_view text);

} // namespace updater
