/*
 * Looks up an image media type in a fixed table by file suffix alone, without opening the file.
 */
#include "runner/channels/image_mime_type.h"

#include <QHash>

namespace tolvane {

QString imageMimeTypeForExtension(const QString& extension)
{
    static const QHash<QString, QString> kTypes = {
        {QStringLiteral("jpg"), QStringLiteral("image/jpeg")},
        {QStringLiteral("jpeg"), QStringLiteral("image/jpeg")},
        {QStringLiteral("jpe"), QStringLiteral("image/jpeg")},
        {QStringLiteral("gif"), QStringLiteral("image/gif")},
        {QStringLiteral("webp"), QStringLiteral("image/webp")},
        {QStringLiteral("heic"), QStringLiteral("image/heic")},
        {QStringLiteral("heif"), QStringLiteral("image/heif")},
        {QStringLiteral("tif"), QStringLiteral("image/tiff")},
        {QStringLiteral("tiff"), QStringLiteral("image/tiff")},
        {QStringLiteral("bmp"), QStringLiteral("image/bmp")},
    };
    // The keys are lower case, so "JPG" is folded to "jpg" and gives image/jpeg. "png" has no
    // entry of its own and, like an empty suffix, gets its type from the default.
    return kTypes.value(extension.toLower(), QStringLiteral("image/png"));
}

}  // namespace tolvane
