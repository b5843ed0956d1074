/*
 * Reads PEM text into labelled blocks of binary data and converts base64 both ways.
 * decodePemBlocks finds the BEGIN and END lines, blockBody strips headers and blanks, and
 * decodeBase64 decodes the rest strictly. A block that fails at any step is skipped without an
 * error, so callers must check whether they got the blocks they need.
 */
#include "internal/update/pem_blocks.h"

#include "internal/update/paths.h"

#include <algorithm>

namespace updater {

namespace {

constexpr std::string_view kBegin = "-----BEGIN ";
constexpr std::string_view kEnd = "-----END ";
constexpr std::string_view kDashes = "-----";
// Far more than a certificate chain or a root file holds; reading stops there.
constexpr size_t kMaxPemBlocks = 256;
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Gives the 6-bit value of a character, the inverse of indexing kAlphabet, or -1 for anything
// else. "=" also gives -1, so padding has to be handled before the call.
int base64Value(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

// The body of a block without header lines ("Key: value") and with blanks removed.
std::string blockBody(std::string_view body)
{
    std::string out;
    size_t pos = 0;
    while (pos < body.size()) {
        size_t eol = body.find('\n', pos);
        std::string_view line = body.substr(pos, eol == std::string_view::npos ? std::string_view::npos : eol - pos);
        pos = eol == std::string_view::npos ? body.size() : eol + 1;
        // A colon is not a base64 character, so a line holding one cannot be data and is dropped
        // wherever it stands in the body.
        if (line.find(':') != std::string_view::npos)
            continue;
        for (char c : line)
            if (c != ' ' && c != '\t' && c != '\r')
                out += c;
    }
    return out;
}

} // namespace

// Ignores line ends but no other blanks, and needs complete groups of four. Empty text succeeds
// with empty output. After a failure out may hold the bytes decoded so far, so it must not be
// used.
bool decodeBase64(std::string_view text, std::string& out)
{
    std::string clean;
    for (char c : text)
        if (c != '\r' && c != '\n')
            clean += c;
    out.clear();
    if (clean.size() % 4 != 0)
        return false;
    for (size_t i = 0; i < clean.size(); i += 4) {
        int v[4];
        int pad = 0;
        for (int k = 0; k < 4; ++k) {
            char c = clean[i + static_cast<size_t>(k)];
            if (c == '=') {
                // Padding may fill the last two places of the final group and nothing else, so
                // "T===" is refused.
                if (i + 4 != clean.size() || k < 2)
                    return false;
                ++pad;
                v[k] = 0;
                continue;
            }
            // Once padding has begun, no data may follow: "TW=E" is refused.
            if (pad > 0)
                return false;
            v[k] = base64Value(c);
            if (v[k] < 0)
                return false;
        }
        // Four 6-bit values make 24 bits, and each "=" drops one output byte. "TWE=" has the
        // values 19, 22, 4 and 0, which make 0x4D6100, and the first two bytes are "Ma".
        const unsigned triple = (static_cast<unsigned>(v[0]) << 18) | (static_cast<unsigned>(v[1]) << 12)
                                | (static_cast<unsigned>(v[2]) << 6) | static_cast<unsigned>(v[3]);
        out += static_cast<char>((triple >> 16) & 0xff);
        if (pad < 2)
            out += static_cast<char>((triple >> 8) & 0xff);
        if (pad < 1)
            out += static_cast<char>(triple & 0xff);
    }
    return true;
}

// Writes a single line with padding and no line breaks.
std::string encodeBase64(std::string_view bytes)
{
    std::string out;
    size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        // The casts to unsigned char matter where char is signed: a byte from 0x80 up would
        // otherwise be sign-extended and spoil the bits of its neighbours.
        unsigned t = (static_cast<unsigned char>(bytes[i]) << 16) | (static_cast<unsigned char>(bytes[i + 1]) << 8)
                     | static_cast<unsigned char>(bytes[i + 2]);
        for (int s = 18; s >= 0; s -= 6)
            out += kAlphabet[(t >> s) & 63];
    }
    // One left-over byte gives two characters and "==", two give three characters and "=". "Ma"
    // becomes "TWE=".
    if (size_t left = bytes.size() - i) {
        unsigned t = static_cast<unsigned char>(bytes[i]) << 16;
        if (left == 2)
            t |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        out += kAlphabet[(t >> 18) & 63];
        out += kAlphabet[(t >> 12) & 63];
        out += left == 2 ? kAlphabet[(t >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::vector<PemBlock> decodePemBlocks(std::string_view text)
{
    // Every search below ends at the next BEGIN line: a block's body never holds one, so a BEGIN
    // without its END costs only the text up to the next BEGIN, and the whole text is read a
    // fixed number of times however many BEGIN lines it repeats.
    std::vector<PemBlock> blocks;
    size_t pos = 0;
    // The limit counts decoded blocks, so skipped ones do not use it up.
    while (blocks.size() < kMaxPemBlocks) {
        const size_t begin = text.find(kBegin, pos);
        if (begin == std::string_view::npos)
            return blocks;
        const size_t typeStart = begin + kBegin.size();
        const size_t nextBegin = text.find(kBegin, typeStart);
        // The END line may share its closing dashes with the next BEGIN.
        const std::string_view window = text.substr(0, nextBegin == std::string_view::npos
                                                           ? text.size()
                                                           : std::min(text.size(), nextBegin + kDashes.size()));
        const size_t typeEnd = window.find(kDashes, typeStart);
        // The label must close on its own line. If it does not, the search resumes right after
        // this BEGIN marker, which guarantees progress and still finds the next block.
        if (typeEnd == std::string_view::npos || window.substr(typeStart, typeEnd - typeStart).find('\n') != std::string_view::npos) {
            pos = typeStart;
            continue;
        }
        std::string type(text.substr(typeStart, typeEnd - typeStart));
        // The END line must repeat the label exactly, so a block opened under one label cannot be
        // closed by another.
        std::string endMarker = std::string(kEnd) + type + std::string(kDashes);
        const size_t bodyStart = typeEnd + kDashes.size();
        const size_t end = window.find(endMarker, bodyStart);
        PemBlock block{type, {}};
        // The test for a missing END comes first, since the body's length is computed from end.
        if (end == std::string_view::npos || !decodeBase64(blockBody(text.substr(bodyStart, end - bodyStart)), block.der)) {
            pos = typeStart;
            continue;
        }
        blocks.push_back(std::move(block));
        pos = end + endMarker.size();
    }
    return blocks;
}

} // namespace updater
