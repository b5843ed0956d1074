/*
 * Checks the file digests by writing files to a temporary directory, running the asynchronous hash
 * task to its end and comparing the result with known values or with digests computed in one go by
 * Qt and zlib. The matching of a pasted digest and the size texts are tested without any file.
 */
#include "features/document_tools/text/services/file_hash_service.h"

#include "core/file/file_system_error.h"
#include "testing/coro/wait_for_task.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <zlib.h>

#include <random>

namespace tolvane {
namespace {

QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    // An EXPECT rather than an ASSERT, because the latter returns without a value and cannot be
    // used in a function that returns a path.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    // The file is closed, and its buffered bytes written out, as it goes out of scope, so the
    // caller can read it at once.
    return path;
}

TEST(FileHashTest, EmptyFileGivesTheStandardDigests)
{
    // Removes its files when destroyed, so it has to outlive the hash task.
    QTemporaryDir dir;
    const HashResult r = testing::waitForTask(FileHashService::instance().calculateHashes(writeFile(dir, "e", {})));
    EXPECT_EQ(r.md5, QStringLiteral("d41d8cd98f00b204e9800998ecf8427e"));
    EXPECT_EQ(r.sha1, QStringLiteral("da39a3ee5e6b4b0d3255bfef95601890afd80709"));
    EXPECT_EQ(r.sha256, QStringLiteral("e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"));
    EXPECT_EQ(r.sha512.left(16), QStringLiteral("cf83e1357eefb8bd"));
    // A checksum of zero is still written with all eight digits.
    EXPECT_EQ(r.crc32, QStringLiteral("00000000"));
    EXPECT_EQ(r.fileSize, 0);
    EXPECT_EQ(FileHashService::formatSize(r.fileSize), QStringLiteral("0 B"));
}

TEST(FileHashTest, ChunkedDigestsMatchOneShotValues)
{
    // Over three read chunks, so the fold across chunk borders is exercised.
    QByteArray bytes(3 * (1 << 20) + 17, Qt::Uninitialized);
    // The size above is 3 * 1048576 + 17 = 3145745 bytes, so the last chunk is a short one.
    std::mt19937 random(7);
    for (char& b : bytes) {
        b = char(random());
    }
    QTemporaryDir dir;
    const HashResult r = testing::waitForTask(FileHashService::instance().calculateHashes(writeFile(dir, "b", bytes)));
    const uLong reference = crc32(0L, reinterpret_cast<const Bytef*>(bytes.constData()), uInt(bytes.size()));
    // Padding to eight digits keeps leading zeros, and upper case is the form the service gives
    // the CRC; the other digests are in lower case.
    EXPECT_EQ(r.crc32, QStringLiteral("%1").arg(reference, 8, 16, QLatin1Char('0')).toUpper());
    EXPECT_EQ(r.sha256, QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex()));
    EXPECT_EQ(r.md5, QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex()));
    EXPECT_EQ(r.sha512, QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha512).toHex()));
    EXPECT_EQ(r.fileSize, bytes.size());
    // "123456789" is the CRC's check value.
    EXPECT_EQ(FileHashService::updateCrc32(0, "123456789", 9), 0xCBF43926u);
}

TEST(FileHashTest, UnreadableFileFails)
{
    QTemporaryDir dir;
    // The directory exists but the file does not; the error raised inside the task reaches the
    // caller through waitForTask.
    EXPECT_THROW(testing::waitForTask(FileHashService::instance().calculateHashes(dir.filePath("missing"))),
                 FileSystemError);
}

TEST(FileHashTest, MatchesWholeValuesOnly)
{
    HashResult r;
    r.md5 = QStringLiteral("d41d8cd98f00b204e9800998ecf8427e");
    r.sha1 = QStringLiteral("da39a3ee5e6b4b0d3255bfef95601890afd80709");
    r.crc32 = QStringLiteral("00C0FFEE");
    // Space around the value and the case of its digits are ignored. A value must otherwise match
    // in full: the first 16 digits of the MD5, a 0x prefix, a space inside or one changed digit
    // gives no type.
    const std::pair<const char*, std::optional<QString>> cases[] = {
        {"  D41D8CD98F00B204E9800998ECF8427E\n", QStringLiteral("MD5")},
        {"00c0ffee", QStringLiteral("CRC32")},
        {"DA39A3EE5E6B4B0D3255BFEF95601890AFD80709", QStringLiteral("SHA-1")},
        {"d41d8cd98f00b204", std::nullopt},
        {"0x00c0ffee", std::nullopt},
        {"00c0 ffee", std::nullopt},
        {"e41d8cd98f00b204e9800998ecf8427e", std::nullopt},
    };
    for (const auto& [value, expected] : cases) {
        EXPECT_EQ(r.getMatchedType(QString::fromLatin1(value)), expected) << value;
    }
}

TEST(FileHashTest, SizeTexts)
{
    // The unit is chosen from the byte count before rounding. 1048575 is one byte short of a
    // megabyte, so it stays in KB, where 1023.999 is rounded to 1024.00.
    const std::pair<qint64, const char*> cases[] = {
        {1023, "1023 B"},          {1024, "1.00 KB"},       {1048575, "1024.00 KB"},
        {1048576, "1.00 MB"},      {1073741824, "1.00 GB"}, {1536, "1.50 KB"},
    };
    for (const auto& [bytes, expected] : cases) {
        EXPECT_EQ(FileHashService::formatSize(bytes), QString::fromLatin1(expected)) << bytes;
    }
}

}  // namespace
}  // namespace tolvane
