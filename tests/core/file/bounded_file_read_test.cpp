/*
 * Checks that a file is read whole when it fits a bound and is refused by its size when it does
 * not. Refusals and missing files both arrive as FileSystemError, and the tests compare the text
 * meant for the user.
 */
#include "core/file/utils/bounded_file_read.h"

#include "core/file/file_system_error.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace tolvane {
namespace {

// An empty result means that nothing was thrown, so a read that should have been refused fails the
// text comparison.
QString message(const std::function<void()>& read)
{
    try {
        read();
    } catch (const FileSystemError& error) {
        return error.message();
    }
    return {};
}

TEST(BoundedFileReadTest, ReadsUpToTheBoundAndRefusesMoreBeforeReading)
{
    QTemporaryDir dir;
    // The bound itself is allowed: 10 bytes pass a bound of 10 and 11 do not.
    const struct {
        qint64 size;
        qint64 bound;
        bool read;
    } cases[] = {{0, 10, true}, {10, 10, true}, {11, 10, false}, {(qint64(3) << 20) + 7, qint64(3) << 20, false},
                 {(qint64(3) << 20) + 7, qint64(4) << 20, true}};
    for (const auto& [size, bound, read] : cases) {
        const QString path = dir.filePath(QStringLiteral("f%1_%2").arg(size).arg(bound));
        QByteArray bytes(qsizetype(size), Qt::Uninitialized);
        for (qsizetype i = 0; i < bytes.size(); ++i) {
            // The pattern repeats after 251 bytes, a prime, so a block of a power of two that is
            // lost or read twice shifts it and is noticed.
            bytes[i] = char(i * 131 % 251);
        }
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        if (read) {
            EXPECT_EQ(readFileBounded(path, bound), bytes) << size;
        } else {
            EXPECT_EQ(message([&] { readFileBounded(path, bound); }), fileTooLargeText(path, size, bound)) << size;
        }
    }
    // Sizes are rounded up: one byte over 512 MB reads as 513 MB, so the text does not claim a
    // file of 512 MB exceeds 512 MB.
    EXPECT_EQ(fileTooLargeText(QStringLiteral("/in/book.pdf"), (qint64(512) << 20) + 1, qint64(512) << 20),
              QStringLiteral("book.pdf 文件过大（513 MB），最大支持 512 MB"));
}

TEST(BoundedFileReadTest, AHugeSparseFileIsRefusedWithoutBeingRead)
{
    // 64 GB that take no disk: read whole they would take the machine's memory.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("disc.img"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.resize(qint64(64) << 30));
    file.close();
    EXPECT_EQ(message([&] { readFileBounded(path, qint64(512) << 20); }), QStringLiteral("disc.img 文件过大（65536 MB），最大支持 512 MB"));
}

TEST(BoundedFileReadTest, AMissingFileIsAReadFailure)
{
    QTemporaryDir dir;
    // The text has the file name alone, not its folder.
    EXPECT_EQ(message([&] { readFileBounded(dir.filePath(QStringLiteral("gone.pdf")), 10); }), QStringLiteral("找不到文件 gone.pdf"));
}

}  // namespace
}  // namespace tolvane
