#pragma once

// Text files as players and editors read them: the bytes are decoded by their byte-order mark
// (UTF-8, UTF-16 LE/BE, UTF-32), and as UTF-8 without one. Bytes that are not valid in that
// encoding are refused rather than guessed at.
//
//   const std::optional<QString> text = decodeUnicodeText(readFileBounded(path, limit));

#include <QByteArray>
#include <QString>

#include <optional>

namespace tolvane {

// The text without its byte-order mark, or none when the bytes are not valid text.
std::optional<QString> decodeUnicodeText(const QByteArray& bytes);

}  // namespace tolvane
