#pragma once

#include "internal/update/deadline.h"
#include "internal/update/error.h"

#include <string>

namespace updater {

// Removes a path and everything below it without following links; a missing path is no error.
// Touches nothing once the deadline has passed.
Status removeAll(const Deadline& deadline, const std::string& path);

} // namespace updater
