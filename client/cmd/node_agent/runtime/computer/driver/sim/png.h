#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace computer::sim {

// Encodes 8-bit RGB pixels (row after row, 3 bytes each) as a PNG file.
std::string encodePng(int width, int height, const std::vector<uint8_t>& rgb);

} // namespace computer::sim
