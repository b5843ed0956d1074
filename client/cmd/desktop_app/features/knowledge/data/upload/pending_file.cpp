/*
 * Supplies the display size and the icon name of a listed file, the latter from a table keyed by
 * extension.
 */
#include "features/knowledge/data/upload/pending_file.h"

#include "core/labels/format_utils.h"

#include <QHash>

namespace tolvane {

QString PendingFile::formattedSize() const
{
    return formatFileSize(size);
}

QString PendingFile::iconGlyph() const
{
    // Built on the first call and only read afterwards; initialisation of a local static is
    // thread-safe.
    static const QHash<QString, QString> glyphs = [] {
        QHash<QString, QString> table;
        const auto add = [&table](std::initializer_list<const char*> extensions, const char* glyph) {
            for (const char* extension : extensions)
                table.insert(QString::fromLatin1(extension), QString::fromLatin1(glyph));
        };
        add({"pdf"}, "picture_as_pdf");
        add({"doc", "docx"}, "description");
        add({"xls", "xlsx", "xlsm", "csv"}, "table_chart");
        add({"txt", "md", "markdown"}, "article");
        add({"png", "jpg", "jpeg", "webp", "bmp", "gif", "tiff", "tif"}, "image");
        add({"epub"}, "menu_book");
        add({"html", "htm"}, "language");
        return table;
    }();
    // The lookup is case-sensitive, so it relies on `extension` being stored in lower case: "PDF"
    // would get the generic icon.
    return glyphs.value(extension, QStringLiteral("insert_drive_file"));
}

} // namespace tolvane
