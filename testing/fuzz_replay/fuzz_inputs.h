#pragma once

#include <string>

namespace tolvane::fuzz {

// The bytes of an input file; a name ending in ".gz" is unpacked (large inputs are kept small in
// the tree that way). Throws std::runtime_error when the file cannot be read or unpacked, or
// unpacks to more than 64 MiB.
std::string readInputFile(const std::string& path);

// gzip without a time stamp, so the same bytes pack the same way.
std::string gzip(const std::string& bytes);
std::string gunzip(const std::string& packed);

} // namespace tolvane::fuzz
