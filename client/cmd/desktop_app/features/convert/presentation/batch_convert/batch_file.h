#pragma once

// One file of a batch convert run; the page owns the records and changes them in place, so a
// reply lands in the record it belongs to even after the record left the list.

#include <QString>
#include <QStringList>

#include <optional>

namespace tolvane {

enum class BatchFileStatus { pending, processing, completed, failed };

struct BatchFile {
    QString name;
    QString path;
    qint64 size = 0;
    std::optional<qint64> resultSize;
    BatchFileStatus status = BatchFileStatus::pending;

    bool isImage() const;
    bool operator==(const BatchFile&) const = default;
};

// The text after the last "." of the whole text, lower-cased (a text without "." is its own).
QString batchExtensionOf(const QString& text);

// Whether a batch page that accepts `extensions` (any case; none: every file) takes `path`.
bool passesBatchFilter(const QStringList& extensions, const QString& path);

}  // namespace tolvane
