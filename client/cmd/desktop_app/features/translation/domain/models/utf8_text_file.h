#pragma once

#include <QString>

#include <stdexcept>

namespace tolvane {

// The whole file as text, if it holds at most `maxBytes`: UTF-8, or UTF-16 with its byte-order
// mark as subtitle editors save it (decodeUnicodeText). Throws FileTooLargeError before reading a
// larger one, FileSystemError when it cannot be read and InvalidTextEncodingError when its bytes
// are not valid text. Blocking: run it on a worker.
QString readUtf8TextFile(const QString& path, qint64 maxBytes);

class InvalidTextEncodingError : public std::runtime_error {
public:
    InvalidTextEncodingError() : std::runtime_error("file is not valid UTF-8") {}
};

} // namespace tolvane
