/*
 * Gathers the facts of one picture file and turns them into display texts. The work runs on a
 * worker thread: the file is checked, read and decoded in full, and only then is the result filled
 * from the file's entry on disk and the decoded image. The formatting helpers are static and
 * stateless, so they can be used without inspecting a file.
 */
#include "features/image_tools/local_tools/analysis/image_info_service.h"

#include "core/image_codec/files/local_image_io.h"
#include "core/image_codec/raster/raster_image.h"

#include "core/async/run_on_worker.h"
#include "core/file/file_system_error.h"
#include "core/i18n/tr.h"
#include "core/labels/format_utils.h"
#include "core/picture/picture_refusal_text.h"
#include "core/utils/app_errors.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace tolvane {

ImageInfoService& ImageInfoService::instance()
{
    static ImageInfoService service;
    return service;
}

QString ImageInfoService::formatFileSize(qint64 bytes)
{
    // Units step by 1024, and MB is the largest: 1536 bytes give "1.50 KB", and 3 GB still reads
    // as "3072.00 MB".
    if (bytes < 1024) {
        return QString::number(bytes) + QStringLiteral(" B");
    }
    if (bytes < 1048576) {
        return formatFixed(bytes / 1024.0, 2) + QStringLiteral(" KB");
    }
    return formatFixed(bytes / 1048576.0, 2) + QStringLiteral(" MB");
}

QString ImageInfoService::formatDateTime(const QDateTime& time)
{
    const QDate d = time.date();
    const QTime t = time.time();
    return QStringLiteral("%1-%2-%3 %4:%5:%6")
        .arg(d.year())
        .arg(d.month(), 2, 10, QLatin1Char('0'))
        .arg(d.day(), 2, 10, QLatin1Char('0'))
        .arg(t.hour(), 2, 10, QLatin1Char('0'))
        .arg(t.minute(), 2, 10, QLatin1Char('0'))
        .arg(t.second(), 2, 10, QLatin1Char('0'));
}

QString ImageInfoService::formatNumber(qint64 value)
{
    // Matches one to three digits followed by whole groups of three up to the end of the number.
    // In 1234567 that is "1", then "234", each of which gets a comma: "1,234,567".
    static const QRegularExpression groups(QStringLiteral("(\\d{1,3})(?=(\\d{3})+(?!\\d))"));
    QString text = QString::number(value);
    return text.replace(groups, QStringLiteral("\\1,"));
}

QString ImageInfoService::formatPixelCount(qint64 count)
{
    // 1920 × 1080 gives "2.07 MP (2,073,600)"; below a million the grouped number stands alone.
    if (count > 999999) {
        return formatFixed(count / 1000000.0, 2) + QStringLiteral(" MP (") + formatNumber(count) + QLatin1Char(')');
    }
    return formatNumber(count);
}

qint64 ImageInfoService::gcd(qint64 a, qint64 b)
{
    while (b != 0) {
        // Adding b before the second remainder keeps r from going negative when a is negative and
        // b positive. For 1920 and 1080 the remainders run 840, 240, 120, 0, so the result is 120.
        const qint64 r = ((a % b) + b) % b;
        a = b;
        b = r;
    }
    return a;
}

QCoro::Task<ImageFileInfo> ImageInfoService::inspect(QString path) const
{
    QCoro::Task<ImageFileInfo> working = runOnWorker([path] {
        const QFileInfo file(path);
        // A folder also fails this test, so it is reported like a missing file.
        if (!file.isFile()) {
            throw FileSystemError(
                tr(QStringLiteral("image_tools.result.image_file_missing"), QStringLiteral("图片文件不存在")), path);
        }
        const QByteArray bytes = readLocalImageFile(path);
        BoundedPictureReader picture(bytes);
        QImage image;
        if (!picture.read(&image)) {
            // A picture turned down for its frame size gets a message naming that size; other
            // failures get the general one.
            if (const std::optional<QSize> refused = picture.refusedFrame()) {
                throw FormatError(frameTooLargeText(*refused));
            }
            throw FormatError(tr(QStringLiteral("image_tools.result.cannot_parse_path"),
                                 QStringLiteral("无法解析图片: {path}"), {{QStringLiteral("path"), path}}));
        }
        ImageFileInfo info;
        info.fileName = file.fileName();
        info.filePath = path;
        info.fileSize = formatFileSize(file.size());
        info.modifiedTime = formatDateTime(file.lastModified());
        const qsizetype dot = info.fileName.lastIndexOf(QLatin1Char('.'));
        // The file's content plays no part here: "photo.jpeg" gives "JPEG" even if it holds a PNG,
        // and a name without a dot gives an empty text.
        info.format = dot >= 0 ? info.fileName.mid(dot + 1).toUpper() : QString();
        info.width = image.width();
        info.height = image.height();
        info.dimensions = QStringLiteral("%1 × %2").arg(info.width).arg(info.height);
        // The lower bound of 1 keeps the divisions below valid if both sides were zero. 1920 ×
        // 1080 divided by 120 gives "16:9".
        const qint64 g = std::max<qint64>(1, gcd(info.width, info.height));
        info.aspectRatio = QStringLiteral("%1:%2").arg(info.width / g).arg(info.height / g);
        // Widened before multiplying, since the product of two int sides can exceed the int range.
        info.pixelCount = formatPixelCount(qint64(info.width) * info.height);
        info.hasAlpha = image.hasAlphaChannel();
        // From the decoded format: isGrayscale() would scan every pixel of a 32-bit image and call
        // a colour file whose pixels happen to be grey a one-channel image.
        const QPixelFormat::ColorModel model = image.pixelFormat().colorModel();
        const bool monochrome = image.format() == QImage::Format_Mono || image.format() == QImage::Format_MonoLSB;
        const bool grey = model == QPixelFormat::Grayscale || model == QPixelFormat::Alpha
            || (monochrome && image.isGrayscale());
        // Transparency adds one channel to either kind. An 8-bit palette image counts as colour,
        // even if its palette holds only greys.
        info.numChannels = grey ? (info.hasAlpha ? 2 : 1) : (info.hasAlpha ? 4 : 3);
        // The depth is that of a whole pixel: 64 bits are four channels of 16.
        info.bitsPerChannel = image.depth() >= 64 ? 16 : 8;
        return info;
    });
    co_return co_await std::move(working);
}

}  // namespace tolvane
