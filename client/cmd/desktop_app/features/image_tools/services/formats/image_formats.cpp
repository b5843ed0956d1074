/*
 * Expands a tool's format labels into file extensions and tests paths against them. Labels go one
 * by one through extensionsOfLabel and are merged without repeats, and a path's lower-cased
 * extension is then looked up in that merged list. The list is rebuilt from the labels on each
 * call, so there is no second copy to keep in step.
 */
#include "features/image_tools/services/formats/image_formats.h"

#include "core/i18n/tr.h"

namespace tolvane {

QStringList extensionsOfLabel(const QString& label)
{
    const QString lower = label.toLower();
    if (lower == u"jpg" || lower == u"jpeg") {
        return {QStringLiteral("jpg"), QStringLiteral("jpeg")};
    }
    if (lower == u"tiff" || lower == u"tif") {
        return {QStringLiteral("tiff"), QStringLiteral("tif")};
    }
    if (lower == u"heic" || lower == u"heif") {
        return {QStringLiteral("heic"), QStringLiteral("heif")};
    }
    return {lower};
}

QStringList extensionsOfLabels(const QStringList& labels)
{
    QStringList extensions;
    for (const QString& label : labels) {
        for (const QString& extension : extensionsOfLabel(label)) {
            // Two labels can name one format: {"JPEG", "PNG", "JPG"} gives jpg, jpeg, png.
            if (!extensions.contains(extension)) {
                extensions.append(extension);
            }
        }
    }
    return extensions;
}

QStringList ImageFormats::extensions() const
{
    return extensionsOfLabels(labels);
}

QString fileExtensionOf(const QString& path)
{
    // Without a slash lastIndexOf gives -1, so mid(0) keeps the whole path.
    const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot + 1).toLower();
}

bool hasExtensionIn(const QString& path, const QStringList& extensions)
{
    const QString extension = fileExtensionOf(path);
    // A file without an extension is refused here even if the list holds an empty entry, as an
    // empty label would produce.
    return !extension.isEmpty() && extensions.contains(extension);
}

bool ImageFormats::accepts(const QString& path) const
{
    return hasExtensionIn(path, extensions());
}

QString ImageFormats::supportedText() const
{
    // Joined as the zone's formats line joins them: a separator of the language would be a
    // second text, left behind when the language switches.
    return tr(QStringLiteral("image_tools.drop_zone.supported_formats_list"), QStringLiteral("支持 {formats} 格式"),
              {{QStringLiteral("formats"), labels.join(QStringLiteral(", "))}});
}

}  // namespace tolvane
