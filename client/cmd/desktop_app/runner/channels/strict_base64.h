#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace tolvane {

// Decodes standard Base64 (RFC 4648 alphabet, "=" padding to a multiple of four, nothing else:
// no line breaks, no blanks, no URL alphabet). Anything else gives nothing.
std::optional<QByteArray> decodeStrictBase64(const QString& text);

}  // namespace tolvane
