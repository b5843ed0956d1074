/*
 * Reads the EXIF tags of a picture and prepares them for display. The file is read and parsed on a
 * worker thread, and the resulting list is then filtered, searched and formatted by static helpers
 * that hold no state. For a map position, the coordinate and reference tags are looked up by name,
 * turned into signed degrees and put into a web address.
 */
#include "features/image_tools/local_tools/analysis/image_exif_service.h"

#include "core/image_codec/files/exif_entries.h"
#include "core/image_codec/files/local_image_io.h"

#include "core/async/run_on_worker.h"
#include "core/file/file_system_error.h"
#include "core/i18n/tr.h"
#include "core/labels/format_utils.h"

#include <QRegularExpression>

#include <cmath>

namespace tolvane {

namespace {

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
    // "all" is a choice for the filter only; no tag is ever sorted into it.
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
    return readExifTags(bytes);
}

QCoro::Task<ExifData> ImageExifService::read(QString path) const
{
    QCoro::Task<ExifData> reading = runOnWorker([path] {
        if (!localImageFileExists(path)) {
            throw FileSystemError(
                tr(QStringLiteral("image_tools.result.image_file_missing"), QStringLiteral("图片文件不存在")), path);
        }
        return readBytes(readLocalImageFile(path));
    });
    co_return co_await std::move(reading);
}

QString ImageExifService::categoryForTag(const QString& name)
{
    // The word lists below are in lower case and compared case-sensitively, so the name has to be
    // lowered first.
    const QString lower = name.toLower();
    if (lower.startsWith(QLatin1String("gps"))) {
        return QStringLiteral("gps");
    }
    // The first matching group wins, so the order of the tests matters: "EXIF
    // FocalPlaneXResolution" matches "focal" and goes to shooting before "resolution" is tried.
    // Matching is by substring of the full name, directory included, so each "MakerNote" tag
    // matches "make" and lands here.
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
    // The match is exact, directory included, and the first of several equal names wins. The
    // pointer refers into the caller's list and is valid only while that list lives unchanged.
    for (const ExifTag& tag : data) {
        if (tag.name == name) {
            return &tag;
        }
    }
    return nullptr;
}

std::optional<double> ImageExifService::parseGpsCoordinate(const ExifTag* coordinate, const ExifTag* reference)
{
    // A null coordinate is accepted, so the result of a failed find() can be passed straight in.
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
    // Degrees, minutes and seconds: 31/1, 13/1 and 4812/100 give 31 + 0.21667 + 0.01337 =
    // 31.23003.
    double value = parts[0] + parts[1] / 60 + parts[2] / 3600;
    if (!std::isfinite(value)) {
        return std::nullopt;
    }
    // South and west are negative; without a reference, or with other text in it, the value keeps
    // its sign.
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
    // Splitting comes last, after the prefixes are settled, and only between a small and a capital
    // letter: "ISOSpeedRatings" becomes "ISOSpeed Ratings".
    text.replace(camel, QStringLiteral("\\1 \\2"));
    return text;
}

QString ImageExifService::mapAddress(double latitude, double longitude)
{
    return QStringLiteral("https://maps.google.com/maps?q=%1,%2").arg(formatShortest(latitude), formatShortest(longitude));
}

}  // namespace tolvane
