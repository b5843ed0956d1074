#pragma once

#include <string>

namespace computer {

// A random version-4 UUID in its 36-character text form.
std::string newUuid();

} // namespace computer
