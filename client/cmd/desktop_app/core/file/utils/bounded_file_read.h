#pragma once

// Reads a user's file whole, but never one larger than the caller's bound: the size is checked
// before any byte is read, and a file that grows past the bound while being read is refused too,
// so a hostile or mistaken pick (a disc image chosen as a PDF) cannot take the machine's memory.
// Blocking: call it on a worker.
//
//   const QByteArray bytes = readFileBounded(path, kPdfFileBytesLimit);   // throws FileSystemError

#include "core/file/file_system_error.h"

#include <QByteArray>
#include <QString>

namespace tolvane {

// The refusal of a file above the bound. Its message is the Chinese text below; a caller that
// shows the refusal in the user's language builds it from the name and the two sizes.
class FileTooLargeError : public FileSystemError {
public:
    FileTooLargeError(const QString& message, QString path, qint64 bytes, qint64 maxBytes)
        : FileSystemError(message, std::move(path)), m_bytes(bytes), m_maxBytes(maxBytes)
    {
    }
    qint64 bytes() const { return m_bytes; }
    qint64 maxBytes() const { return m_maxBytes; }

private:
    qint64 m_bytes;
    qint64 m_maxBytes;
};

// Throws FileSystemError with the reason (file_access_error.h) when the file cannot be opened or read, and
// FileTooLargeError "<file name> 文件过大（<n> MB），最大支持 <limit> MB" when it holds more than
// `maxBytes` (the name tells which one of several inputs it was); both texts come from the tables,
// in the language in force.
QByteArray readFileBounded(const QString& path, qint64 maxBytes);

// The refusal's text for the file at `path` of `bytes` above `maxBytes` (whole megabytes, rounded up).
QString fileTooLargeText(const QString& path, qint64 bytes, qint64 maxBytes);

// `bytes` in whole megabytes, rounded up, as the refusal's text counts them.
qint64 wholeMegabytes(qint64 bytes);

}  // namespace tolvane
