#pragma once

#include "internal/update/error.h"

#include <string>
#include <string_view>

namespace updater {

struct Url {
    std::string scheme;  // lower case
    std::string host;    // the authority without user information
    std::string path;    // percent-decoded
    std::string query;
    std::string fragment;
    bool hasAuthority = false;
};

Result<Url> parseUrl(std::string_view text);
// One URL path segment: everything but unreserved characters and $&+,:;=@ is percent-escaped.
std::string escapePathSegment(std::string_view segment);
// The absolute local path of a file URL.
Result<std::string> localFilePath(const Url& url);

} // namespace updater
