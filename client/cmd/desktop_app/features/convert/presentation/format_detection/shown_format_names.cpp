#include "features/convert/presentation/format_detection/shown_format_names.h"

#include "features/convert/domain/format_detection/format_info.h"

#include "core/i18n/tr.h"

#include <QHash>

namespace tolvane {

namespace {

// Each name the detection gives, with its key; a name not listed is shown as it is.
const QHash<QString, QString>& formatNameKeys()
{
    static const QHash<QString, QString> keys = [] {
        const std::pair<const char*, const char*> pairs[] = {
            {"JPEG 图片", "jpeg"}, {"PNG 图片", "png"}, {"GIF 图片", "gif"}, {"WebP 图片", "webp"},
            {"BMP 位图", "bmp"}, {"TIFF 图片", "tiff"}, {"SVG 矢量图", "svg"}, {"ICO 图标", "ico"},
            {"HEIC 图片", "heic"}, {"HEIF 图片", "heif"}, {"AVIF 图片", "avif"},
            {"MP4 视频", "mp4"}, {"AVI 视频", "avi"}, {"MKV 视频", "mkv"}, {"MOV 视频", "mov"},
            {"WebM 视频", "webm"}, {"FLV 视频", "flv"}, {"WMV 视频", "wmv"},
            {"MP3 音频", "mp3"}, {"WAV 音频", "wav"}, {"AAC 音频", "aac"}, {"FLAC 音频", "flac"},
            {"OGG 音频", "ogg"}, {"M4A 音频", "m4a"},
            {"PDF 文档", "pdf"}, {"Word 文档 (DOC)", "doc"}, {"Word 文档 (DOCX)", "docx"},
            {"Excel 表格 (XLS)", "xls"}, {"Excel 表格 (XLSX)", "xlsx"}, {"纯文本", "txt"},
            {"HTML 文档", "html"}, {"Markdown 文档", "md"}, {"JSON 数据", "json"}, {"XML 数据", "xml"},
            {"ZIP 压缩包", "zip"}, {"RAR 压缩包", "rar"}, {"7Z 压缩包", "7z"}, {"GZIP 压缩包", "gz"},
            {"TAR 归档", "tar"}, {"Windows 可执行文件", "windows_executable"},
            {"macOS 可执行文件", "macos_executable"}, {"Linux 可执行文件", "linux_executable"},
            {"共享库", "shared_library"}, {"二进制文件", "binary"}, {"未知格式", "unknown"},
        };
        QHash<QString, QString> table;
        for (const auto& [name, key] : pairs) {
            table.insert(QString::fromUtf8(name), QStringLiteral("convert.detect.format.") + QLatin1String(key));
        }
        return table;
    }();
    return keys;
}

const QStringList& knownCategories()
{
    static const QStringList categories = {"image", "video", "audio", "document", "archive", "executable"};
    return categories;
}

}  // namespace

QString shownFormatName(const QString& formatName)
{
    const auto key = formatNameKeys().constFind(formatName);
    return key == formatNameKeys().constEnd() ? formatName : tr(*key, formatName);
}

QString shownCategoryLabel(const QString& category)
{
    const QString id = knownCategories().contains(category) ? category : QStringLiteral("unknown");
    return tr(QStringLiteral("convert.detect.category.") + id, categoryLabel(category));
}

QString shownCategoryCount(const QString& category, qsizetype count)
{
    return tr(QStringLiteral("convert.detect.category_count"), QStringLiteral("{category}: {count}"),
              {{QStringLiteral("category"), shownCategoryLabel(category)}, {QStringLiteral("count"), count}});
}

}  // namespace tolvane
