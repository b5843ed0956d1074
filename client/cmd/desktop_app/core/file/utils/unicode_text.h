#pragma once

// Text files as players and editors read them: the bytes are decoded by their byte-order mark
// (UTF-8, UTF-16 LE/BE, UTF-32 LE/BE), and as UTF-8 without one. Bytes that are not valid in that
// encoding are refused rather than guessed at: a file cut inside a character, a lone surrogate, a
// code point past U+10FFFF. "FF FE 00 00" is taken for the UTF-32 LE mark, never for UTF-16 LE
// text that starts with U+0000.
//
//   const std::optional<QString> text = decodeUnicodeText(readFileBounded(path, limit));

#include <QByteArray>
#include <QString>

#include <optional>

namespace tolvane {

// The text without its byte-order mark, or none when the bytes are not valid text.
std::optional<QString> decodeUnicodeText(const QByteArray& bytes);

}  // namespace tolvane
