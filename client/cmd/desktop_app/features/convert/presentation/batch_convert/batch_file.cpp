/*
 * Sorts files by the text after their last dot, compared in lower case, to decide which files a
 * batch page takes and which count as images.
 */
#include "features/convert/presentation/batch_convert/batch_file.h"

#include <algorithm>

namespace tolvane {

QString batchExtensionOf(const QString& text)
{
    // With no dot lastIndexOf() gives -1, so mid(0) keeps everything.
    return text.mid(text.lastIndexOf(QLatin1Char('.')) + 1).toLower();
}

bool passesBatchFilter(const QStringList& extensions, const QString& path)
{
    if (extensions.isEmpty()) {
        return true;
    }
    const QString extension = batchExtensionOf(path);
    return std::any_of(extensions.begin(), extensions.end(),
                       [&extension](const QString& accepted) { return accepted.toLower() == extension; });
}

bool BatchFile::isImage() const
{
    static const QStringList images{"jpg", "jpeg", "png", "gif", "webp", "bmp", "heic", "heif", "tiff", "tif"};
    return images.contains(batchExtensionOf(name));
}

}  // namespace tolvane
