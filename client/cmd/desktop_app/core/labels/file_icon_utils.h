#pragma once

// An icon and a colour for a file, by its extension (share browsers, file lists):
//
//   label->setPixmap(FileIconUtils::iconForFile(name).pixmap(20));
//   QColor tint = FileIconUtils::colorForFile(name);          // 0xFF607D8B when unknown
//
// Icons come from the regular (outline) style of Font Awesome, from Debian's font files; an
// unknown extension gets the style's generic file icon.

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QString>

namespace tolvane {

class FileIconUtils {
public:
    FileIconUtils() = delete;

    // The Font Awesome code point for the file, or 0 when the generic file icon applies.
    static char32_t glyphForFile(const QString& fileNameOrExtension);
    static QIcon iconForFile(const QString& fileNameOrExtension, const QColor& color = QColor());
    static QColor colorForFile(const QString& fileNameOrExtension);

    // The icon font at a pixel size; the family is empty when the font files are missing.
    static QFont iconFont(double pixelSize);

    // The lower-case extension: ".PDF" gives "pdf", "archive.tar.gz" gives "gz", a name without
    // a usable dot gives the whole (trimmed, lower-case) name.
    static QString _extractExt(const QString& fileNameOrExtension);
};

}  // namespace tolvane
