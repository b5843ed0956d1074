#include "features/image_tools/local_tools/codec/exif_block.h"

#include "core/log/tagged_logger.h"

#include <exiv2/exiv2.hpp>

#include <mutex>

namespace tolvane {

namespace {

const TaggedLogger& logger()
{
    static const TaggedLogger log(QStringLiteral("ImageMetadata"));
    return log;
}

Exiv2::Image::AutoPtr openImage(const QByteArray& bytes)
{
    ensureExiv2Ready();
    Exiv2::Image::AutoPtr image =
        Exiv2::ImageFactory::open(reinterpret_cast<const Exiv2::byte*>(bytes.constData()), long(bytes.size()));
    if (image.get() == nullptr) {
        throw Exiv2::Error(Exiv2::kerFileContainsUnknownImageType);
    }
    image->readMetadata();
    return image;
}

}  // namespace

void ensureExiv2Ready()
{
    static std::once_flag once;
    std::call_once(once, [] {
        Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
        Exiv2::XmpParser::initialize();
#ifdef EXV_ENABLE_BMFF
        Exiv2::enableBMFF(true);
#endif
    });
}

bool hasExifMetadata(const QByteArray& bytes)
{
    try {
        Exiv2::Image::AutoPtr image = openImage(bytes);
        for (const Exiv2::Exifdatum& datum : image->exifData()) {
            const std::string group = datum.groupName();
            if (group == "Image" || group == "Photo" || group == "GPSInfo") {
                return true;
            }
        }
        return false;
    } catch (const Exiv2::AnyError& error) {
        logger().d(QStringLiteral("无法读取 EXIF: ") + QString::fromStdString(error.what()));
        return false;
    }
}

std::optional<int> exifOrientation(const QByteArray& bytes)
{
    try {
        Exiv2::Image::AutoPtr image = openImage(bytes);
        const Exiv2::ExifData& exif = image->exifData();
        const auto entry = exif.findKey(Exiv2::ExifKey("Exif.Image.Orientation"));
        if (entry == exif.end() || entry->count() < 1) {
            return std::nullopt;
        }
        return int(entry->toLong());
    } catch (const Exiv2::AnyError& error) {
        logger().d(QStringLiteral("无法读取 EXIF 方向: ") + QString::fromStdString(error.what()));
        return std::nullopt;
    }
}

}  // namespace tolvane
