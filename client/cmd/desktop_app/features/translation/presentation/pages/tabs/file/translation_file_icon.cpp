/*
 * Maps a file name to its extension, the extension to a glyph name, and the glyph to a themed
 * label, so the three functions are called in that order.
 */
#include "features/translation/presentation/pages/tabs/file/translation_file_icon.h"

#include "core/widgets/text/glyph_icon.h"

#include <QFileInfo>
#include <QLabel>

namespace tolvane {

namespace {

// The icon theme's default size.
constexpr double kIconSize = 24;

} // namespace

QString translationFileExtension(const QString& name)
{
    // Only the part after the last dot counts: "a.tar.gz" gives ".gz", while "notes" gives an
    // empty string.
    const QString suffix = QFileInfo(name).suffix();
    return suffix.isEmpty() ? QString() : QStringLiteral(".") + suffix;
}

QString translationFileGlyph(const QString& extension)
{
    QString kind = extension;
    const auto dot = kind.indexOf(QLatin1Char('.'));
    // ".MD" becomes "md" and gets the article glyph; a whole name such as "a.md" would become
    // "amd" and fall through to the default.
    if (dot >= 0)
        kind.remove(dot, 1);
    kind = kind.toLower();
    if (kind == QLatin1String("md") || kind == QLatin1String("markdown"))
        return QStringLiteral("article");
    if (kind == QLatin1String("html"))
        return QStringLiteral("html");
    if (kind == QLatin1String("csv"))
        return QStringLiteral("table_chart");
    if (kind == QLatin1String("json"))
        return QStringLiteral("data_object");
    if (kind == QLatin1String("xml"))
        return QStringLiteral("code");
    if (kind == QLatin1String("srt") || kind == QLatin1String("vtt"))
        return QStringLiteral("subtitles");
    // An empty or unlisted extension ends here, so there is a glyph for any input.
    return QStringLiteral("description");
}

QLabel* translationFileIcon(const QString& extension)
{
    return glyphLabel(translationFileGlyph(extension), kIconSize,
        [](const ThemeData& theme) { return theme.colorScheme.primary; }, QStringLiteral("translation_files_icon"));
}

} // namespace tolvane
