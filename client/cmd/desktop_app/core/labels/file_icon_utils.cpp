/*
 * Maps a file name or bare extension to a glyph, a colour and a drawn icon. Both lookups share one
 * way of extracting the extension and use hash tables built once from grouped rows. iconForFile
 * draws the glyph only when the extension has one and the icon font could be loaded; otherwise it
 * returns the style's generic file icon.
 */
#include "core/labels/file_icon_utils.h"

#include <QApplication>
#include <QFontDatabase>
#include <QHash>
#include <QPainter>
#include <QPixmap>
#include <QStyle>

#include <initializer_list>

namespace tolvane {

namespace {

constexpr QRgb kFallbackColor = 0xFF607D8B;  // blue-grey

// One value shared by a group of extensions. The list only refers to its array, so rows are not
// kept: buildTable copies their contents into the hash.
struct ExtensionRow {
    std::initializer_list<const char*> extensions;
    quint32 value;
};

QHash<QString, quint32> buildTable(std::initializer_list<ExtensionRow> rows)
{
    QHash<QString, quint32> table;
    for (const ExtensionRow& row : rows) {
        for (const char* extension : row.extensions) {
            // insert() replaces an existing entry, so an extension named in two rows takes the
            // value of the later one.
            table.insert(QString::fromLatin1(extension), row.value);
        }
    }
    return table;
}

// Separate from the glyph table, so an extension may have a colour and no glyph, as "psd" does.
// Keys must be lower-case to match what _extractExt returns.
const QHash<QString, quint32>& colorTable()
{
    static const QHash<QString, quint32> table = buildTable({
        {{"pdf"}, 0xFFE53935},
        {{"doc", "docx", "odt", "rtf"}, 0xFF2B579A},
        {{"xls", "xlsx", "ods", "csv", "tsv"}, 0xFF217346},
        {{"ppt", "pptx", "odp"}, 0xFFD24726},
        {{"jpg", "jpeg", "png", "gif", "webp", "bmp", "ico", "tiff", "tif", "heic", "heif", "raw",
          "cr2", "nef", "arw", "avif"}, 0xFF8E24AA},
        {{"svg", "ai", "eps"}, 0xFFFF6F00},
        {{"psd"}, 0xFF31A8FF},
        {{"mp4", "avi", "mkv", "mov", "wmv", "flv", "webm", "mpeg", "mpg", "3gp", "ts", "vob", "rm",
          "rmvb", "m4v", "f4v"}, 0xFFE64A19},
        {{"mp3", "wav", "flac", "aac", "ogg", "wma", "opus", "m4a", "aiff", "ape", "alac", "mid",
          "midi", "pcm", "amr", "wv"}, 0xFFE91E63},
        {{"zip", "rar", "7z", "tar", "gz", "bz2", "xz", "zst", "lz", "lzma"}, 0xFF795548},
    });
    return table;
}

// Font Awesome 4 outline file glyphs.
const QHash<QString, quint32>& glyphTable()
{
    static const QHash<QString, quint32> table = buildTable({
        {{"pdf"}, 0xF1C1},
        {{"doc", "docx", "odt", "rtf"}, 0xF1C2},
        {{"xls", "xlsx", "ods", "csv", "tsv"}, 0xF1C3},
        {{"ppt", "pptx", "odp"}, 0xF1C4},
        {{"jpg", "jpeg", "png", "gif", "webp", "bmp", "ico", "tiff", "tif", "heic", "heif", "svg",
          "avif"}, 0xF1C5},
        {{"zip", "rar", "7z", "tar", "gz", "bz2", "xz", "zst"}, 0xF1C6},
        {{"mp3", "wav", "flac", "aac", "ogg", "wma", "opus", "m4a", "aiff", "mid", "midi"}, 0xF1C7},
        {{"mp4", "avi", "mkv", "mov", "wmv", "flv", "webm", "mpeg", "mpg", "m4v"}, 0xF1C8},
        {{"c", "cpp", "h", "hpp", "py", "js", "ts", "json", "xml", "html", "css", "go", "rs",
          "java", "sh"}, 0xF1C9},
        {{"txt", "md", "log"}, 0xF0F6},
    });
    return table;
}

QString iconFontFamily()
{
    // The first font file that loads wins. The result is kept for the life of the process, an
    // empty one too, so a font installed later is not noticed until a restart.
    static const QString family = [] {
        for (const char* path : {"/usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf",
                 "/usr/share/fonts/opentype/font-awesome/FontAwesome.otf"}) {
            const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(path));
            if (id >= 0) {
                const QStringList families = QFontDatabase::applicationFontFamilies(id);
                if (!families.isEmpty()) {
                    return families.first();
                }
            }
        }
        return QString();
    }();
    return family;
}

}  // namespace

QString FileIconUtils::_extractExt(const QString& fileNameOrExtension)
{
    const QString text = fileNameOrExtension.trimmed().toLower();
    // A leading dot marks a bare extension and the whole rest is taken: ".tar.gz" gives "tar.gz",
    // while "archive.tar.gz" goes on to the last dot and gives "gz".
    if (text.startsWith(QLatin1Char('.'))) {
        return text.mid(1);
    }
    const qsizetype dot = text.lastIndexOf(QLatin1Char('.'));
    // A dot at the very end has nothing after it, so "name." is returned whole.
    if (dot >= 0 && dot < text.size() - 1) {
        return text.mid(dot + 1);
    }
    return text;
}

char32_t FileIconUtils::glyphForFile(const QString& fileNameOrExtension)
{
    return glyphTable().value(_extractExt(fileNameOrExtension), 0);
}

QColor FileIconUtils::colorForFile(const QString& fileNameOrExtension)
{
    return QColor::fromRgba(colorTable().value(_extractExt(fileNameOrExtension), kFallbackColor));
}

QFont FileIconUtils::iconFont(double pixelSize)
{
    QFont font(iconFontFamily());
    // Qt accepts only pixel sizes above zero, hence the lower bound of 1.
    font.setPixelSize(qMax(1, qRound(pixelSize)));
    return font;
}

QIcon FileIconUtils::iconForFile(const QString& fileNameOrExtension, const QColor& color)
{
    const char32_t glyph = glyphForFile(fileNameOrExtension);
    // Without the icon font the code point would come out as a missing-character box or a stray
    // symbol from another font.
    if (glyph == 0 || iconFontFamily().isEmpty()) {
        return QApplication::style()->standardIcon(QStyle::SP_FileIcon);
    }
    constexpr int kSize = 64;
    QPixmap pixmap(kSize, kSize);
    // A new QPixmap has undefined contents, so it is cleared before the glyph is drawn.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    // 64 * 0.85 is 54.4, rounded to 54 pixels, which leaves a margin around the glyph.
    painter.setFont(iconFont(kSize * 0.85));
    // The default argument is an invalid QColor, which selects the colour of the extension.
    painter.setPen(color.isValid() ? color : colorForFile(fileNameOrExtension));
    painter.drawText(pixmap.rect(), Qt::AlignCenter, QString::fromUcs4(&glyph, 1));
    // Painting has to be finished before the pixmap is shared with the QIcon.
    painter.end();
    return QIcon(pixmap);
}

}  // namespace tolvane
