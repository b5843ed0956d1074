/*
 * Reads a small record file in stages, each of which ends in nullopt on failure: the entry's type
 * and size, a bounded read, strict UTF-8 decoding, then the record's own decoding.
 */
#include "core/update/process/process_record_file.h"

#include "core/file/entries/file_entry.h"
#include "core/process/bounded_process.h"

#include <QFile>

namespace tolvane {

namespace {

constexpr qint64 kMaxRecordFileBytes = 8192;

}  // namespace

std::optional<NodeProcessRecord> readProcessRecordFile(const QString& path)
{
    const FileEntry entry = FileEntry::at(path);
    if (!entry.isRegularFile() || entry.size > kMaxRecordFileBytes) {
        return std::nullopt;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    // Read one byte more than allowed: the file may have grown since lstat.
    const QByteArray bytes = file.read(kMaxRecordFileBytes + 1);
    // 8193 bytes here mean that the file outgrew the limit after the size check; exactly 8192
    // still pass.
    if (bytes.size() > kMaxRecordFileBytes) {
        return std::nullopt;
    }
    const std::optional<QString> text = decodeStrictUtf8(bytes);
    return text ? NodeProcessRecord::decode(*text) : std::nullopt;
}

}  // namespace tolvane
