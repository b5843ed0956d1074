/*
 * Answers EXIF questions about in-memory image bytes by forwarding them to a table of functions
 * from a separately loaded module. The lookup of that table runs on first use and its outcome is
 * shared by every later call. Without a usable module each query falls back to its "nothing found"
 * value, so callers can't tell a missing module from an image without metadata. Error texts from
 * the table are logged here and never reach the caller.
 */
#include "features/image_tools/local_tools/codec/exif_block.h"

#include "features/image_tools/local_tools/codec/exif_reader_table.h"

#include "core/log/tagged_logger.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

#include <mutex>

namespace tolvane {

namespace {

const TaggedLogger& logger()
{
    static const TaggedLogger log(QStringLiteral("ImageMetadata"));
    return log;
}

const char* const kModuleFile = "libtolvane_image_exif.so";

// Once per process; none (logged once) when the module is missing or of another version.
const ExifReaderTable* reader()
{
    static std::once_flag once;
    static const ExifReaderTable* loaded = nullptr;
    // An early return still completes the call_once, so a failed load is not tried again until the
    // process restarts. Threads arriving during the first call wait for it and then see the final
    // pointer.
    std::call_once(once, [] {
        const QString path = QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromLatin1(kModuleFile));
        // Never unloaded: exiv2's parser state lives until the process ends.
        QLibrary module(path);
        // Must come before load(), since the hint has no effect on a library that is already
        // loaded.
        module.setLoadHints(QLibrary::PreventUnloadHint);
        if (!module.load()) {
            logger().e(QStringLiteral("The EXIF module cannot be loaded: ") +
                       module.errorString().replace(QLatin1Char('\n'), QLatin1Char(' ')));
            return;
        }
        const auto entry = reinterpret_cast<TolvaneExifReaderEntry>(module.resolve(kExifReaderTableEntry));
        const ExifReaderTable* table = entry ? entry() : nullptr;
        // A missing entry symbol also ends up here as a null table. The version is compared before
        // any function of the table is called, because a different version may lay the table out
        // differently.
        if (!table || table->version != kExifReaderTableVersion) {
            logger().e(QStringLiteral("The EXIF module has no reader of this version"));
            return;
        }
        loaded = table;
    });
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
    // An error text only adds a log line; the value the table returned is still passed on.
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
