#include "features/convert/presentation/batch_convert/batch_file.h"

#include <QStringList>

namespace tolvane {

QString batchExtensionOf(const QString& text)
{
    return text.mid(text.lastIndexOf(QLatin1Char('.')) + 1).toLower();
}

bool BatchFile::isImage() const
{
    static const QStringList images{"jpg", "jpeg", "png", "gif", "webp", "bmp", "heic", "heif", "tiff", "tif"};
    return images.contains(batchExtensionOf(name));
}

}  // namespace tolvane
