/*
 * Stateless helpers with which the page filters picked paths, words byte sizes and settles the
 * PDF's name.
 */
#include "features/document_tools/presentation/pages/images_to_pdf/images_to_pdf_rules.h"

#include "core/file/output/output_name.h"
#include "core/labels/format_utils.h"

#include <QFileInfo>

namespace tolvane {

QString ImageFile::formattedSize() const
{
    return formatImagesSize(size);
}

bool isSupportedImagePath(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    const int dot = int(name.lastIndexOf(QLatin1Char('.')));
    // No dot gives -1 and ".png" gives 0, both refused; "a.b.PNG" is read as "png".
    if (dot <= 0) {
        return false;
    }
    const QString extension = name.mid(dot + 1).toLower();
    return extension == QLatin1String("png") || extension == QLatin1String("jpg") || extension == QLatin1String("jpeg");
}

QString formatImagesSize(qint64 bytes)
{
    // A negative size is worded as 0 bytes, so -5 and 0 give the same text.
    return formatFileSize(std::max<qint64>(bytes, 0), FileSizeTopUnit::megabyte);
}

QString imagesPdfFileName(const QString& typed, const QString& folder)
{
    return LiteOutputFileTarget::fromFileName(QStringLiteral("pdf"), QStringLiteral("images"), folder, typed).fileName();
}

}  // namespace tolvane
