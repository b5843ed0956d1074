#pragma once

#include "internal/update/error.h"

#include <string>
#include <string_view>

namespace updater {

// Lexical path rules shared by the manifest, the extraction and the installer.

// Clean: collapse "//", drop ".", let ".." eat the element before it, drop ".." after the root,
// no trailing "/"; an empty result is ".".
std::string cleanPath(std::string_view path);
// The manifest's form: trim blanks first, then clean.
std::string cleanTrimmedPath(std::string_view path);
// True when a cleaned path is absolute, "..", or begins with "../".
bool escapesRelative(std::string_view cleaned);
std::string joinPath(std::string_view a, std::string_view b);
// The relative path from base to target, computed lexically; an error when none exists.
Result<std::string> relativePath(std::string_view base, std::string_view target);
// path lies in root (or is root itself).
bool pathInside(std::string_view root, std::string_view path);
std::string parentDir(std::string_view path);
std::string trimBlanks(std::string_view text);

} // namespace updater
