#include "features/convert/domain/format_detection/format_info.h"

#include <QHash>
#include <QSet>

namespace tolvane {

namespace {

using Targets = QStringList;

const QHash<QString, FormatInfo>& formatTable()
{
    static const QHash<QString, FormatInfo> table = [] {
        QHash<QString, FormatInfo> t;
        const auto add = [&t](std::initializer_list<const char*> mimes, FormatInfo info) {
            for (const char* mime : mimes) {
                t.insert(QString::fromLatin1(mime), info);
            }
        };
        add({"image/jpeg"}, {"JPEG 图片", ".jpg", "image", 0.95, {"PNG", "WebP", "BMP", "GIF"}});
        add({"image/png"}, {"PNG 图片", ".png", "image", 0.95, {"JPEG", "WebP", "BMP", "GIF"}});
        add({"image/gif"}, {"GIF 图片", ".gif", "image", 0.95, {"PNG", "JPEG", "WebP"}});
        add({"image/webp"}, {"WebP 图片", ".webp", "image", 0.95, {"PNG", "JPEG", "GIF"}});
        add({"image/bmp"}, {"BMP 位图", ".bmp", "image", 0.95, {"PNG", "JPEG", "WebP"}});
        add({"image/tiff"}, {"TIFF 图片", ".tiff", "image", 0.95, {"PNG", "JPEG", "BMP"}});
        add({"image/svg+xml"}, {"SVG 矢量图", ".svg", "image", 0.9, {"PNG", "JPEG"}});
        add({"image/x-icon"}, {"ICO 图标", ".ico", "image", 0.9, {"PNG"}});
        add({"image/heic"}, {"HEIC 图片", ".heic", "image", 0.9, {"JPEG", "PNG"}});
        add({"image/heif"}, {"HEIF 图片", ".heif", "image", 0.9, {"JPEG", "PNG"}});
        add({"image/avif"}, {"AVIF 图片", ".avif", "image", 0.9, {"PNG", "JPEG", "WebP"}});
        add({"video/mp4"}, {"MP4 视频", ".mp4", "video", 0.95, {"AVI", "MKV", "MOV", "WebM"}});
        add({"video/x-msvideo"}, {"AVI 视频", ".avi", "video", 0.95, {"MP4", "MKV", "MOV"}});
        add({"video/x-matroska"}, {"MKV 视频", ".mkv", "video", 0.95, {"MP4", "AVI", "MOV"}});
        add({"video/quicktime"}, {"MOV 视频", ".mov", "video", 0.95, {"MP4", "AVI", "MKV"}});
        add({"video/webm"}, {"WebM 视频", ".webm", "video", 0.95, {"MP4", "AVI"}});
        add({"video/x-flv"}, {"FLV 视频", ".flv", "video", 0.9, {"MP4", "AVI"}});
        add({"video/x-ms-wmv"}, {"WMV 视频", ".wmv", "video", 0.9, {"MP4", "AVI"}});
        add({"audio/mpeg"}, {"MP3 音频", ".mp3", "audio", 0.95, {"WAV", "FLAC", "OGG"}});
        add({"audio/wav", "audio/x-wav"}, {"WAV 音频", ".wav", "audio", 0.95, {"MP3", "FLAC"}});
        add({"audio/aac"}, {"AAC 音频", ".aac", "audio", 0.95, {"MP3", "WAV", "FLAC"}});
        add({"audio/flac"}, {"FLAC 音频", ".flac", "audio", 0.95, {"MP3", "WAV"}});
        add({"audio/ogg"}, {"OGG 音频", ".ogg", "audio", 0.95, {"MP3", "WAV", "FLAC"}});
        add({"audio/x-m4a", "audio/mp4"}, {"M4A 音频", ".m4a", "audio", 0.95, {"MP3", "WAV"}});
        add({"application/pdf"}, {"PDF 文档", ".pdf", "document", 0.98, {"DOCX", "TXT", "HTML"}});
        add({"application/msword"}, {"Word 文档 (DOC)", ".doc", "document", 0.95, {"PDF", "DOCX", "TXT"}});
        add({"application/vnd.openxmlformats-officedocument.wordprocessingml.document"},
            {"Word 文档 (DOCX)", ".docx", "document", 0.95, {"PDF", "TXT", "HTML"}});
        add({"application/vnd.ms-excel"}, {"Excel 表格 (XLS)", ".xls", "document", 0.95, {"XLSX", "CSV", "PDF"}});
        add({"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"},
            {"Excel 表格 (XLSX)", ".xlsx", "document", 0.95, {"CSV", "PDF"}});
        add({"application/vnd.ms-powerpoint"}, {"PowerPoint (PPT)", ".ppt", "document", 0.95, {"PPTX", "PDF"}});
        add({"application/vnd.openxmlformats-officedocument.presentationml.presentation"},
            {"PowerPoint (PPTX)", ".pptx", "document", 0.95, {"PDF"}});
        add({"text/plain"}, {"纯文本", ".txt", "document", 0.8, {"PDF", "HTML"}});
        add({"text/html"}, {"HTML 文档", ".html", "document", 0.85, {"PDF", "TXT"}});
        add({"text/markdown"}, {"Markdown 文档", ".md", "document", 0.8, {"PDF", "HTML", "TXT"}});
        add({"application/json"}, {"JSON 数据", ".json", "document", 0.9, {"TXT"}});
        add({"application/xml", "text/xml"}, {"XML 数据", ".xml", "document", 0.9, {"TXT", "JSON"}});
        add({"application/zip"}, {"ZIP 压缩包", ".zip", "archive", 0.95, {}});
        add({"application/x-rar-compressed"}, {"RAR 压缩包", ".rar", "archive", 0.95, {"ZIP"}});
        add({"application/x-7z-compressed"}, {"7Z 压缩包", ".7z", "archive", 0.95, {"ZIP"}});
        add({"application/gzip"}, {"GZIP 压缩包", ".gz", "archive", 0.95, {}});
        add({"application/x-tar"}, {"TAR 归档", ".tar", "archive", 0.95, {"ZIP"}});
        add({"application/x-msdownload"}, {"Windows 可执行文件", ".exe", "executable", 0.95, {}});
        add({"application/x-mach-binary"}, {"macOS 可执行文件", "", "executable", 0.9, {}});
        add({"application/x-executable"}, {"Linux 可执行文件", "", "executable", 0.9, {}});
        add({"application/x-sharedlib"}, {"共享库", ".so", "executable", 0.9, {}});
        add({"application/octet-stream"}, {"二进制文件", "", "unknown", 0.5, {}});
        return t;
    }();
    return table;
}

FormatInfo unknownFormat()
{
    return {QStringLiteral("未知格式"), QString(), QStringLiteral("unknown"), 0.5, {}};
}

FormatInfo fromTable(const QString& mimeType)
{
    const auto& table = formatTable();
    const auto found = table.constFind(mimeType);
    return found == table.constEnd() ? unknownFormat() : *found;
}

bool startsWith(const QByteArray& header, std::initializer_list<int> bytes)
{
    if (header.size() < qsizetype(bytes.size())) {
        return false;
    }
    qsizetype i = 0;
    for (const int b : bytes) {
        if (uchar(header[i++]) != b) {
            return false;
        }
    }
    return true;
}

}  // namespace

FormatInfo formatInfoFor(const QString& mimeType, const QByteArray& header)
{
    if (header.size() >= 4) {
        if (startsWith(header, {0x25, 0x50, 0x44, 0x46})) {
            return {QStringLiteral("PDF 文档"), QStringLiteral(".pdf"), QStringLiteral("document"), 0.98, {"DOCX", "TXT", "HTML"}};
        }
        if (startsWith(header, {0x50, 0x4B})) {
            if (mimeType.contains(QLatin1String("officedocument"))) {
                const auto& table = formatTable();
                const auto found = table.constFind(mimeType);
                if (found != table.constEnd()) {
                    return *found;
                }
                return {QStringLiteral("ZIP 压缩包"), QStringLiteral(".zip"), QStringLiteral("archive"), 0.9, {}};
            }
            if (mimeType == QLatin1String("application/zip")) {
                return fromTable(mimeType);
            }
        }
        if (startsWith(header, {0xFF, 0xD8, 0xFF})) {
            return {QStringLiteral("JPEG 图片"), QStringLiteral(".jpg"), QStringLiteral("image"), 0.98, {"PNG", "WebP", "BMP", "GIF"}};
        }
        if (startsWith(header, {0x89, 0x50, 0x4E, 0x47})) {
            return {QStringLiteral("PNG 图片"), QStringLiteral(".png"), QStringLiteral("image"), 0.98, {"JPEG", "WebP", "BMP", "GIF"}};
        }
        if (startsWith(header, {0x47, 0x49, 0x46, 0x38})) {
            return {QStringLiteral("GIF 图片"), QStringLiteral(".gif"), QStringLiteral("image"), 0.98, {"PNG", "JPEG", "WebP"}};
        }
        if (startsWith(header, {0x42, 0x4D})) {
            return {QStringLiteral("BMP 位图"), QStringLiteral(".bmp"), QStringLiteral("image"), 0.98, {"PNG", "JPEG", "WebP"}};
        }
        if (startsWith(header, {0x49, 0x49, 0x2A, 0x00}) || startsWith(header, {0x4D, 0x4D, 0x00, 0x2A})) {
            return {QStringLiteral("TIFF 图片"), QStringLiteral(".tiff"), QStringLiteral("image"), 0.98, {"PNG", "JPEG", "BMP"}};
        }
        if (startsWith(header, {0x49, 0x44, 0x33}) || (uchar(header[0]) == 0xFF && (uchar(header[1]) & 0xE0) == 0xE0)) {
            return fromTable(QStringLiteral("audio/mpeg"));
        }
    }
    return fromTable(mimeType);
}

bool isExtensionAlias(const QString& fileExtension, const QString& detectedExtension)
{
    static const QHash<QString, QString> aliases = {
        {".jpg", ".jpeg"}, {".jpeg", ".jpg"}, {".tif", ".tiff"},
        {".tiff", ".tif"}, {".htm", ".html"}, {".html", ".htm"},
    };
    const auto found = aliases.constFind(fileExtension);
    return found != aliases.constEnd() && *found == detectedExtension;
}

QString categoryLabel(const QString& category)
{
    static const QHash<QString, QString> labels = {
        {"image", "图片"},   {"video", "视频"},     {"audio", "音频"},
        {"document", "文档"}, {"archive", "压缩包"}, {"executable", "可执行文件"},
    };
    return labels.value(category, QStringLiteral("未知"));
}

QString categoryFromExtension(const QString& fileName)
{
    static const QList<QPair<QString, QSet<QString>>> sets = {
        {"image", {"jpg", "jpeg", "png", "gif", "webp", "bmp", "tiff", "tif", "svg", "ico", "heic", "avif"}},
        {"video", {"mp4", "avi", "mkv", "mov", "webm", "flv", "wmv"}},
        {"audio", {"mp3", "wav", "aac", "flac", "ogg", "m4a", "wma"}},
        {"document", {"pdf", "doc", "docx", "xls", "xlsx", "ppt", "pptx", "txt", "md", "html", "json", "xml"}},
        {"archive", {"zip", "rar", "7z", "gz", "tar"}},
        {"executable", {"exe", "dll", "so", "dylib", "app"}},
    };
    const QString last = fileName.split(QLatin1Char('.')).last().toLower();
    for (const auto& [category, extensions] : sets) {
        if (extensions.contains(last)) {
            return category;
        }
    }
    return QStringLiteral("unknown");
}

QString bytesToHex(const QByteArray& bytes)
{
    QStringList parts;
    for (const char b : bytes) {
        parts.append(QStringLiteral("%1").arg(uint(uchar(b)), 2, 16, QLatin1Char('0')).toUpper());
    }
    return parts.join(QLatin1Char(' '));
}

QString bytesToAscii(const QByteArray& bytes)
{
    QString text;
    for (const char b : bytes) {
        const uchar c = uchar(b);
        text.append(c >= 32 && c <= 126 ? QChar(c) : QLatin1Char('.'));
    }
    return text;
}

}  // namespace tolvane
