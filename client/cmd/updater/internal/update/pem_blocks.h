#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace updater {

struct PemBlock {
    std::string type;
    std::string der;
};

// PEM blocks in file order; reading stops at the first text that holds no further block, or after
// 256 blocks. A block ends before the next BEGIN line. Linear in the length of the text.
std::vector<PemBlock> decodePemBlocks(std::string_view text);
// Standard base64 with padding; line breaks are ignored. False on malformed text.
bool decodeBase64(std::string_view text, std::string& out);
std::string encodeBase64(std::string_view bytes);

} // namespace updater
