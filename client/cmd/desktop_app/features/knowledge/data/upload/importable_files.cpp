/*
 * Reads the extension from a path's text and decides from it alone whether the file is importable
 * and which MIME type it gets; the file itself is not opened. isImportablePath() uses
 * kImportableExtensions and getMimeType() its own table, so a new extension belongs in both.
 */
#include "features/knowledge/data/upload/importable_files.h"

#include <algorithm>

namespace tolvane {

QString importExtensionOf(const QString& path)
{
    QString normalised = path;
    normalised.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Without a slash lastIndexOf() gives -1, so mid(0) keeps the whole string.
    const QString segment = normalised.mid(normalised.lastIndexOf(QLatin1Char('/')) + 1);
    const qsizetype dot = segment.lastIndexOf(QLatin1Char('.'));
    // "C:\docs\Report.PDF" gives "pdf" and "a.tar.gz" gives "gz"; ".pdf" (dot at 0) and "notes"
    // (-1) give an empty string.
    if (dot <= 0)
        return {};
    return segment.mid(dot + 1).toLower();
}

bool isImportablePath(const QString& path)
{
    const QString extension = importExtensionOf(path);
    return !extension.isEmpty()
        && std::any_of(kImportableExtensions.begin(), kImportableExtensions.end(),
            [&](const char* known) { return extension == QLatin1String(known); });
}

QString getMimeType(const QString& extension)
{
    static const std::pair<const char*, const char*> kTypes[] = {
        {"pdf", "application/pdf"},
        {"doc", "application/msword"},
        {"docx", "application/vnd.openxmlformats-officedocument.wordprocessingml.document"},
        {"xls", "application/vnd.ms-excel"},
        {"xlsx", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"},
        {"xlsm", "application/vnd.ms-excel.sheet.macroEnabled.12"},
        {"txt", "text/plain"},
        {"md", "text/markdown"},
        {"markdown", "text/markdown"},
        {"csv", "text/csv"},
        {"html", "text/html"},
        {"htm", "text/html"},
        {"png", "image/png"},
        {"jpg", "image/jpeg"},
        {"jpeg", "image/jpeg"},
        {"webp", "image/webp"},
        {"gif", "image/gif"},
        {"bmp", "image/bmp"},
        {"tiff", "image/tiff"},
        {"tif", "image/tiff"},
        {"epub", "application/epub+zip"},
    };
    // Accepts "PDF" as well as "pdf", but ".pdf" with its dot would fall through to the default.
    const QString lower = extension.toLower();
    for (const auto& [known, type] : kTypes) {
        if (lower == QLatin1String(known))
            return QString::fromLatin1(type);
    }
    return QStringLiteral("application/octet-stream");
}

} // namespace tolvane
