#pragma once

// One EXIF entry as the viewer shows it: "<directory> <tag name>", exiv2's printable value and,
// for rational entries, the raw ratios.

#include <QList>
#include <QPair>
#include <QString>

#include <optional>

namespace tolvane {

struct ExifTag {
    QString name;
    QString printable;
    std::optional<QList<QPair<qint64, qint64>>> ratios;  // present when the values are ratios
};

using ExifData = QList<ExifTag>;

}  // namespace tolvane
