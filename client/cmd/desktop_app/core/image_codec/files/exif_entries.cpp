/*
 * Answers EXIF questions by forwarding them to a table of function pointers that a separately
 * loaded module supplies. Each call asks reader() for the table first, then hands over an error
 * string and logs it when it comes back filled, so a failure reaches the log and the caller only
 * sees a plain result. Without a table the answers are false, no orientation and an empty list.
 */
#include "core/image_codec/files/exif_entries.h"

#include "core/image_codec/files/exif_reader_table.h"

#include "core/log/tagged_logger.h"
#include "core/platform/modules/feature_module.h"

namespace tolvane {

namespace {

const TaggedLogger& logger()
{
    static const TaggedLogger log(QStringLiteral("ImageMetadata"));
    return log;
}

// Once per process; none (logged once) when the module is missing or of another version.
const ExifReaderTable* reader()
{
    // A function-local static is initialised once even when several threads arrive together. A
    // null result is kept too, so a failed load is not tried again in this process.
    static const ExifReaderTable* const loaded = loadFeatureModuleOrLog<ExifReaderTable>(
        logger(), "libtolvane_image_exif.so", kExifReaderTableEntry, kExifReaderTableVersion);
    return loaded;
}

}  // namespace

bool hasExifMetadata(const QByteArray& bytes)
{
    const ExifReaderTable* table = reader();
    if (!table) {
        return false;
    }
    QString error;
    const bool found = table->hasExifMetadata(bytes, error);
    if (!error.isEmpty()) {
        logger().d(QStringLiteral("无法读取 EXIF: ") + error);
    }
    return found;
}

std::optional<int> exifOrientation(const QByteArray& bytes)
{
    const ExifReaderTable* table = reader();
    if (!table) {
        return std::nullopt;
    }
    QString error;
    const std::optional<int> turn = table->orientation(bytes, error);
    if (!error.isEmpty()) {
        logger().d(QStringLiteral("无法读取 EXIF 方向: ") + error);
    }
    return turn;
}

ExifData readExifTags(const QByteArray& bytes)
{
    const ExifReaderTable* table = reader();
    if (!table) {
        return {};
    }
    QString error;
    ExifData data = table->readTags(bytes, error);
    if (!error.isEmpty()) {
        logger().w(QStringLiteral("无法读取 EXIF: ") + error);
    }
    return data;
}

}  // namespace tolvane
