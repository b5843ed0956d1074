#include "features/image_tools/local_tools/analysis/image_exif_service.h"

#include "features/image_tools/local_tools/codec/exif_block.h"
#include "features/image_tools/local_tools/codec/local_image_io.h"

#include "core/async/run_on_worker.h"
#include "core/file/file_system_error.h"
#include "core/labels/format_utils.h"
#include "core/log/tagged_logger.h"

#include <QRegularExpression>

#include <exiv2/exiv2.hpp>

#include <cmath>

namespace tolvane {

namespace {

const TaggedLogger& logger()
{
    static const TaggedLogger log(QStringLiteral("ImageExif"));
    return log;
}

QString directoryOf(const std::string& group)
{
    if (group == "Image") {
        return QStringLiteral("Image");
    }
    if (group == "Photo") {
        return QStringLiteral("EXIF");
    }
    if (group == "GPSInfo") {
        return QStringLiteral("GPS");
    }
    if (group == "Thumbnail") {
        return QStringLiteral("Thumbnail");
    }
    if (group == "Iop") {
        return QStringLiteral("Interoperability");
    }
    if (group.rfind("Image", 0) == 0 || group.rfind("SubImage", 0) == 0) {
        const std::size_t digits = group.find_first_of("0123456789");
        return QStringLiteral("IFD") + (digits == std::string::npos ? QString() : QString::fromStdString(group.substr(digits)));
    }
    return QStringLiteral("MakerNote");
}

bool containsAny(const QString& text, std::initializer_list<const char*> words)
{
    for (const char* word : words) {
        if (text.contains(QLatin1String(word))) {
            return true;
        }
    }
    return false;
}

}  // namespace

const QStringList& ImageExifService::categories()
{
    static const QStringList ids = {"all", "camera", "shooting", "image", "gps", "other"};
    return ids;
}

ImageExifService& ImageExifService::instance()
{
    static ImageExifService service;
    return service;
}

ExifData ImageExifService::readBytes(const QByteArray& bytes)
{
    ExifData data;
    try {
        ensureExiv2Ready();
        Exiv2::Image::AutoPtr image =
            Exiv2::ImageFactory::open(reinterpret_cast<const Exiv2::byte*>(bytes.constData()), long(bytes.size()));
        if (image.get() == nullptr) {
            return data;
        }
        image->readMetadata();
        for (const Exiv2::Exifdatum& datum : image->exifData()) {
            ExifTag tag;
            tag.name = directoryOf(datum.groupName()) + QLatin1Char(' ') + QString::fromStdString(datum.tagName());
            tag.printable = QString::fromStdString(datum.print(&image->exifData()));
            const Exiv2::TypeId type = datum.typeId();
            if (type == Exiv2::unsignedRational || type == Exiv2::signedRational) {
                QList<QPair<qint64, qint64>> ratios;
                for (long i = 0; i < datum.count(); ++i) {
                    const Exiv2::Rational r = datum.toRational(i);
                    ratios.append({r.first, r.second});
                }
                tag.ratios = ratios;
            }
            data.append(tag);
        }
    } catch (const Exiv2::AnyError& error) {
        logger().w(QStringLiteral("无法读取 EXIF: ") + QString::fromStdString(error.what()));
        data.clear();
    }
    return data;
}

QCoro::Task<ExifData> ImageExifService::read(QString path) const
{
    QCoro::Task<ExifData> reading = runOnWorker([path] {
        if (!localImageFileExists(path)) {
            throw FileSystemError(QStringLiteral("图片文件不存在"), path);
        }
        return readBytes(readLocalImageFile(path));
    });
    co_return co_await std::move(reading);
}

QString ImageExifService::categoryForTag(const QString& name)
{
    const QString lower = name.toLower();
    if (lower.startsWith(QLatin1String("gps"))) {
        return QStringLiteral("gps");
    }
    if (containsAny(lower, {"make", "model", "software", "lens", "cameraowner", "serialnumber"})) {
        return QStringLiteral("camera");
    }
    if (containsAny(lower, {"exposure", "fnumber", "iso", "focal", "shutter", "aperture", "flash", "whitebalance", "metering"})) {
        return QStringLiteral("shooting");
    }
    if (containsAny(lower, {"width", "height", "resolution", "orientation", "colorspace", "pixel", "dimension", "imagelength"})) {
        return QStringLiteral("image");
    }
    return QStringLiteral("other");
}

ExifData ImageExifService::filter(const ExifData& data, const QString& category)
{
    if (category == QLatin1String("all")) {
        return data;
    }
    ExifData out;
    for (const ExifTag& tag : data) {
        if (categoryForTag(tag.name) == category) {
            out.append(tag);
        }
    }
    return out;
}

const ExifTag* ImageExifService::find(const ExifData& data, const QString& name)
{
    for (const ExifTag& tag : data) {
        if (tag.name == name) {
            return &tag;
        }
    }
    return nullptr;
}

std::optional<double> ImageExifService::parseGpsCoordinate(const ExifTag* coordinate, const ExifTag* reference)
{
    if (!coordinate || !coordinate->ratios || coordinate->ratios->size() < 3) {
        return std::nullopt;
    }
    double parts[3];
    for (int i = 0; i < 3; ++i) {
        const auto& [numerator, denominator] = coordinate->ratios->at(i);
        if (denominator == 0) {
            return std::nullopt;
        }
        parts[i] = double(numerator) / double(denominator);
    }
    double value = parts[0] + parts[1] / 60 + parts[2] / 3600;
    if (!std::isfinite(value)) {
        return std::nullopt;
    }
    if (reference) {
        const QString ref = reference->printable.trimmed().toUpper();
        if (ref == QLatin1String("S") || ref == QLatin1String("W")) {
            value = -value;
        }
    }
    return value;
}

QString ImageExifService::formatTagName(const QString& name, const QString& thumbnailWord)
{
    QString text = name;
    static const QRegularExpression exifPrefix(QStringLiteral("^EXIF\\s+"));
    static const QRegularExpression imagePrefix(QStringLiteral("^Image\\s+"));
    static const QRegularExpression gpsPrefix(QStringLiteral("^GPS\\s+"));
    static const QRegularExpression thumbnailPrefix(QStringLiteral("^Thumbnail\\s+"));
    static const QRegularExpression camel(QStringLiteral("([a-z])([A-Z])"));
    text.remove(exifPrefix);
    text.remove(imagePrefix);
    text.replace(gpsPrefix, QStringLiteral("GPS "));
    text.replace(thumbnailPrefix, thumbnailWord + QLatin1Char(' '));
    text.replace(camel, QStringLiteral("\\1 \\2"));
    return text;
}

QString ImageExifService::mapAddress(double latitude, double longitude)
{
    return QStringLiteral("https://maps.google.com/maps?q=%1,%2").arg(formatShortest(latitude), formatShortest(longitude));
}

}  // namespace tolvane
