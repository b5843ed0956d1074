/*
 * Cuts an extension out of the text it is given and looks it up in a fixed table, which is built
 * on the first call and shared by later ones. The file is not opened, so a renamed file gets the
 * type of its new name.
 */
#include "features/chat/presentation/composer/attachments/attachment_mime_type.h"

#include <QHash>

namespace tolvane {
namespace {

const QHash<QString, QString>& mimeTypesByExtension()
{
    // Initialising a function-local static is thread-safe, and the table is const afterwards;
    // describePickedFiles relies on this when it guesses types on a worker thread.
    static const QHash<QString, QString> table = [] {
        // Keys must be lower case and without a dot, since the lookup lowers the extension first
        // and would not find "PDF". A repeated key would keep just its last row, because insert
        // replaces.
        const QList<std::pair<const char*, const char*>> rows{
            {"jpg", "image/jpeg"}, {"jpeg", "image/jpeg"}, {"jpe", "image/jpeg"},
            {"png", "image/png"}, {"gif", "image/gif"}, {"webp", "image/webp"}, {"bmp", "image/bmp"},
            {"heic", "image/heic"}, {"heif", "image/heif"}, {"avif", "image/avif"},
            {"svg", "image/svg+xml"}, {"svgz", "image/svg+xml"},
            {"tiff", "image/tiff"}, {"tif", "image/tiff"}, {"ico", "image/x-icon"},
            {"mp4", "video/mp4"}, {"m4v", "video/mp4"},
            {"mov", "video/quicktime"}, {"avi", "video/x-msvideo"}, {"mkv", "video/x-matroska"},
            {"webm", "video/webm"},
            {"mp3", "audio/mpeg"}, {"wav", "audio/wav"}, {"flac", "audio/flac"}, {"aac", "audio/aac"},
            {"ogg", "audio/ogg"}, {"oga", "audio/ogg"},
            {"pdf", "application/pdf"},
            {"txt", "text/plain"}, {"log", "text/plain"},
            {"md", "text/markdown"}, {"markdown", "text/markdown"},
            {"json", "application/json"}, {"xml", "application/xml"},
            {"html", "text/html"}, {"htm", "text/html"}, {"css", "text/css"},
            {"js", "text/javascript"}, {"mjs", "text/javascript"},
            {"ts", "text/typescript"}, {"py", "text/x-python"}, {"java", "text/x-java"},
            {"dart", "text/x-dart"}, {"go", "text/x-go"}, {"rs", "text/x-rust"},
            {"yaml", "text/yaml"}, {"yml", "text/yaml"}, {"toml", "text/toml"}, {"csv", "text/csv"},
            {"doc", "application/msword"}, {"xls", "application/vnd.ms-excel"},
            {"ppt", "application/vnd.ms-powerpoint"},
            {"docx", "application/vnd.openxmlformats-officedocument.wordprocessingml.document"},
            {"xlsx", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"},
            {"pptx", "application/vnd.openxmlformats-officedocument.presentationml.presentation"},
            {"zip", "application/zip"}, {"tar", "application/x-tar"}, {"7z", "application/x-7z-compressed"},
            {"rar", "application/vnd.rar"}, {"gz", "application/gzip"}, {"gzip", "application/gzip"},
        };
        QHash<QString, QString> byExtension;
        for (const auto& [extension, mimeType] : rows) {
            byExtension.insert(QString::fromLatin1(extension), QString::fromLatin1(mimeType));
        }
        return byExtension;
    }();
    return table;
}

} // namespace

QString guessAttachmentMimeType(const QString& nameOrPath)
{
    // The last dot decides: "archive.tar.gz" gives "gz" and so application/gzip, and ".md" gives
    // "md". A trailing dot leaves an empty extension, which gets the fallback. With no dot the
    // whole text is the key: "pdf" finds application/pdf, "/tmp/pdf" finds nothing.
    const qsizetype dot = nameOrPath.lastIndexOf(QLatin1Char('.'));
    const QString extension = (dot < 0 ? nameOrPath : nameOrPath.mid(dot + 1)).toLower();
    return mimeTypesByExtension().value(extension, QStringLiteral("application/octet-stream"));
}

} // namespace tolvane
