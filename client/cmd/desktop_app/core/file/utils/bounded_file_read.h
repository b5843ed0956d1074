#pragma once

// Reads a user's file whole, but never one larger than the caller's bound: the size is checked
// before any byte is read, and a file that grows past the bound while being read is refused too,
// so a hostile or mistaken pick (a disc image chosen as a PDF) cannot take the machine's memory.
// Blocking: call it on a worker.
//
//   const QByteArray bytes = readFileBounded(path, kPdfFileBytesLimit);   // throws FileSystemError

#include <QByteArray>
#include <QString>

namespace tolvane {

// Throws FileSystemError "无法读取文件: <reason>" when the file cannot be opened or read, and
// "<file name> 文件过大（<n> MB），最大支持 <limit> MB" when it holds more than `maxBytes` (the
// name tells which one of several inputs it was).
QByteArray readFileBounded(const QString& path, qint64 maxBytes);

// The refusal's text for the file at `path` of `bytes` above `maxBytes` (whole megabytes, rounded up).
QString fileTooLargeText(const QString& path, qint64 bytes, qint64 maxBytes);

}  // namespace tolvane
