// The EXIF module's one entry: the reader table App looks up after loading it.

#include "core/image_codec/files/exif_reader_table.h"

#include <exiv2/exiv2.hpp>

#include <mutex>

namespace tolvane {

namespace {

// Once per process: XMP parser set up, BMFF (HEIC, AVIF) enabled where built in, exiv2's own
// console messages muted.
void ensureExiv2Ready()
{
    // Callers on other threads wait here until the first one has finished the setup, and if it
    // throws, the next call tries again.
    static std::once_flag once;
    std::call_once(once, [] {
        Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
        Exiv2::XmpParser::initialize();
#ifdef EXV_ENABLE_BMFF
        Exiv2::enableBMFF(true);
#endif
    });
}

// The opened image may read straight from the memory of `bytes`, so `bytes` has to outlive it;
// each caller here drops the image before it returns.
Exiv2::Image::AutoPtr openImage(const QByteArray& bytes)
{
    ensureExiv2Ready();
    Exiv2::Image::AutoPtr image =
        Exiv2::ImageFactory::open(reinterpret_cast<const Exiv2::byte*>(bytes.constData()), long(bytes.size()));
    if (image.get() == nullptr) {
        // Turned into an exiv2 error so that the callers' one catch reports it like damaged
        // metadata.
        throw Exiv2::Error(Exiv2::kerFileContainsUnknownImageType);
    }
    image->readMetadata();
    return image;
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
    // The exact name "Image" has returned above, so this prefix test meets only numbered or
    // sub-image groups: "Image2" gives "IFD2" and "SubImage1" gives "IFD1". A name without digits
    // gives plain "IFD".
    if (group.rfind("Image", 0) == 0 || group.rfind("SubImage", 0) == 0) {
        const std::size_t digits = group.find_first_of("0123456789");
        return QStringLiteral("IFD") + (digits == std::string::npos ? QString() : QString::fromStdString(group.substr(digits)));
    }
    return QStringLiteral("MakerNote");
}

// False means either no such tag or a failed read; only the failure writes `error`, which is
// otherwise left as the caller passed it. Thumbnail or maker tags alone do not count.
bool hasExifMetadata(const QByteArray& bytes, QString& error)
{
    try {
        Exiv2::Image::AutoPtr image = openImage(bytes);
        for (const Exiv2::Exifdatum& datum : image->exifData()) {
            const std::string group = datum.groupName();
            if (group == "Image" || group == "Photo" || group == "GPSInfo") {
                return true;
            }
        }
    } catch (const Exiv2::AnyError& failure) {
        error = QString::fromStdString(failure.what());
    }
    return false;
}

std::optional<int> orientation(const QByteArray& bytes, QString& error)
{
    try {
        Exiv2::Image::AutoPtr image = openImage(bytes);
        const Exiv2::ExifData& exif = image->exifData();
        const auto entry = exif.findKey(Exiv2::ExifKey("Exif.Image.Orientation"));
        // toLong() reads the first component, so an entry without one is turned away first. Both
        // cases leave `error` untouched, which tells a missing tag from a failed read.
        if (entry == exif.end() || entry->count() < 1) {
            return std::nullopt;
        }
        // The stored number as it stands, not checked against the range 1..8.
        return int(entry->toLong());
    } catch (const Exiv2::AnyError& failure) {
        error = QString::fromStdString(failure.what());
        return std::nullopt;
    }
}

ExifData readTags(const QByteArray& bytes, QString& error)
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
            // The whole set goes along because some tags are worded by the values of others.
            tag.printable = QString::fromStdString(datum.print(&image->exifData()));
            const Exiv2::TypeId type = datum.typeId();
            // Fractions stay exact beside the text: an exposure of 1/125 gives the one pair {1,
            // 125}, a GPS latitude three pairs.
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
    } catch (const Exiv2::AnyError& failure) {
        error = QString::fromStdString(failure.what());
        // Drops the tags gathered before the failure, so a list is whole or empty.
        data.clear();
    }
    return data;
}

const ExifReaderTable table{kExifReaderTableVersion, &hasExifMetadata, &orientation, &readTags};

}  // namespace

}  // namespace tolvane

// C linkage keeps the name unmangled for lookup by string, and default visibility exports it even
// from a build that hides symbols. The table is static: the caller must not free it, nor use it
// once the module is unloaded.
extern "C" __attribute__((visibility("default"))) const tolvane::ExifReaderTable* tolvane_image_exif_reader()
{
    return &tolvane::table;
}
