/*
 * Writes real files in temporary folders to check that an output takes a free name, is written
 * once through its own descriptor, and is removed again when the write or its producer fails.
 * Failures are provoked with a process-wide file-size limit, which each test restores before its
 * expectations. The last tests cover the naming step alone, which turns a requested name or an
 * input path into a file name and touches no file.
 */
#include "core/file/output/output_name.h"
#include "core/file/output/safe_output_file.h"
#include "core/file/file_system_error.h"
#include "core/utils/app_errors.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <optional>
#include <stdexcept>
#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using tolvane::LiteOutputFileTarget;
using tolvane::SafeOutputFile;

namespace {

// ASSERT_TRUE returns from this helper only, so it must return void, and the calling test runs on
// after a failure.
void touch(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("existing");
}

// The marker for an unreadable file keeps it distinct from an empty one in a failed comparison.
QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

}  // namespace

TEST(SafeOutputFile, NeverReplacesAFileOrFolderAndNumbersTheName)
{
    QTemporaryDir folder;
    touch(folder.filePath("photo.png"));
    // A folder holds a name just as a file does: photo.png and photo_1.png are both taken, so the
    // output becomes photo_2.png.
    QDir(folder.path()).mkdir("photo_1.png");

    const QString written = SafeOutputFile::writeBytes(folder.filePath("photo.png"), "new");

    EXPECT_EQ(written, folder.filePath("photo_2.png"));
    EXPECT_EQ(contentOf(written), QByteArray("new"));
    EXPECT_EQ(contentOf(folder.filePath("photo.png")), QByteArray("existing"));
}

TEST(SafeOutputFile, NamesWithoutExtensionOrStem)
{
    QTemporaryDir folder;
    // The rows share one folder and their order matters: a repeated name meets the file written by
    // the row before it. The first row also needs sub/dir to be created. The number goes before
    // the last extension only, giving archive.tar_1.gz.
    const std::pair<const char*, const char*> cases[] = {
        {"sub/dir/.png", "sub/dir/.png"},  // a leading dot starts no extension
        {"sub/dir/.png", "sub/dir/.png_1"},
        {"notes", "notes"},
        {"archive.tar.gz", "archive.tar.gz"},
        {"archive.tar.gz", "archive.tar_1.gz"},
    };
    for (const auto& [asked, expected] : cases) {
        EXPECT_EQ(SafeOutputFile::writeString(folder.filePath(asked), QStringLiteral("文本")), folder.filePath(expected))
            << asked;
    }
    EXPECT_EQ(contentOf(folder.filePath("notes")), QStringLiteral("文本").toUtf8());
}

TEST(SafeOutputFile, BlankPathIsRefused)
{
    try {
        SafeOutputFile::reserve(QStringLiteral("   "));
        FAIL();
    } catch (const tolvane::ArgumentError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("输出文件不能为空"));
    }
}

TEST(SafeOutputFile, GivesUpAfterTheLastSuffix)
{
    QTemporaryDir folder;
    touch(folder.filePath("a.txt"));
    // Together with a.txt this takes every name up to a_9999.txt, so no numbered candidate is
    // left.
    for (int n = 1; n <= 9999; ++n) {
        touch(folder.filePath(QStringLiteral("a_%1.txt").arg(n)));
    }
    try {
        SafeOutputFile::reserve(folder.filePath("a.txt"));
        FAIL();
    } catch (const tolvane::StateError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("无法生成不覆盖已有文件的输出路径"));
    }
}

TEST(SafeOutputFile, ParentThatIsAFileRaisesTheFileSystemError)
{
    QTemporaryDir folder;
    touch(folder.filePath("plain"));
    // No number can help when the parent is a plain file, so this must surface as a file system
    // error, not as the StateError for exhausted names.
    EXPECT_THROW(SafeOutputFile::reserve(folder.filePath("plain/x.txt")), tolvane::FileSystemError);
}

TEST(SafeOutputFile, FailedWriteLeavesNoFileBehind)
{
    QTemporaryDir folder;
    // A file-size limit below the output makes the write fail after the reservation.
    rlimit previous{};
    ::getrlimit(RLIMIT_FSIZE, &previous);
    // Crossing the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored, the write call returns an error instead.
    const auto previousSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tiny = previous;
    // Only the soft limit drops; the hard limit stays, so the old value can be restored without
    // privileges.
    tiny.rlim_cur = 16;
    ::setrlimit(RLIMIT_FSIZE, &tiny);
    std::optional<QString> reason;
    try {
        SafeOutputFile::writeBytes(folder.filePath("big.bin"), QByteArray(1 << 16, 'x'));
    } catch (const tolvane::FileSystemError& error) {
        // An unset reason means nothing was thrown, an empty one that the error carried no shown
        // text. Both fail the comparison below.
        reason = error.shownText() ? error.shownText()->key : QString();
    }
    ::setrlimit(RLIMIT_FSIZE, &previous);
    // The limit and the signal handling belong to the whole process and would disturb later tests
    // if left changed.
    std::signal(SIGXFSZ, previousSignal);

    // Named by what the user can do about it, not as a bare "cannot write".
    EXPECT_EQ(reason, QStringLiteral("file.write.no_resources"));
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

// A large output handed over in pieces is the pieces in order; a piece that cannot be written, or
// a producer that fails midway, leaves no part of the file behind.
TEST(SafeOutputFile, PiecesGoToTheFileInOrderAndAFailureLeavesNoFile)
{
    QTemporaryDir folder;
    const QString written = SafeOutputFile::writePieces(folder.filePath("joined.bin"), [](const SafeOutputFile::PieceSink& put) {
        put("ab");
        // An empty piece is allowed and adds nothing.
        put("");
        put("cd");
    });
    EXPECT_EQ(contentOf(written), QByteArray("abcd"));
    // Clears the folder so that the emptiness checks below speak for the failed writes alone.
    ASSERT_TRUE(QFile::remove(written));

    EXPECT_THROW(SafeOutputFile::writePieces(folder.filePath("cut.bin"),
                                             [](const SafeOutputFile::PieceSink& put) {
                                                 // One piece is handed over before the throw, so
                                                 // there is output to clean up, and the producer's
                                                 // own exception must still reach the caller.
                                                 put("first piece");
                                                 throw std::runtime_error("the producer failed");
                                             }),
                 std::runtime_error);
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());

    // The second piece passes a file-size limit of 16 bytes: the third is not written either.
    rlimit previous{};
    ::getrlimit(RLIMIT_FSIZE, &previous);
    const auto previousSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tiny = previous;
    tiny.rlim_cur = 16;
    ::setrlimit(RLIMIT_FSIZE, &tiny);
    int pieces = 0;
    std::optional<QString> reason;
    try {
        SafeOutputFile::writePieces(folder.filePath("big.bin"), [&pieces](const SafeOutputFile::PieceSink& put) {
            for (; pieces < 3; ++pieces) {
                // The first piece ends at byte 10; the second would end at 20, past the limit of
                // 16.
                put(QByteArray(10, 'x'));
            }
        });
    } catch (const tolvane::FileSystemError& error) {
        reason = error.shownText() ? error.shownText()->key : QString();
    }
    ::setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousSignal);
    // The counter rises only after put returns, so 3 means that put didn't throw on the failed
    // piece. The producer runs to its end and writePieces raises the error afterwards.
    EXPECT_EQ(pieces, 3);
    EXPECT_EQ(reason, QStringLiteral("file.write.no_resources"));
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

// Opening the reserved name a second time, by path, would write to whatever took the name in
// between; the output is written through the descriptor of its exclusive creation instead.
TEST(SafeOutputFile, WritesThroughTheDescriptorItCreatedAndNeverReopens)
{
    QTemporaryDir folder;
    // Non-blocking, so that the read loop below ends once the queued events are drained instead of
    // waiting for more.
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    // Closes are watched too: inotify merges an event with an identical one right before it.
    ASSERT_GE(::inotify_add_watch(watch, QFile::encodeName(folder.path()).constData(), IN_OPEN | IN_CLOSE), 0);

    const QString written = SafeOutputFile::writeBytes(folder.filePath("out.txt"), "bytes");

    int opens = 0;
    alignas(inotify_event) char buffer[4096];
    for (ssize_t n; (n = ::read(watch, buffer, sizeof buffer)) > 0;) {
        for (char* at = buffer; at < buffer + n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(at);
            // Events on the folder itself carry no name and have len 0, so they are skipped before
            // the name is read.
            if ((event->mask & IN_OPEN) && event->len > 0 && QString::fromUtf8(event->name) == QStringLiteral("out.txt")) {
                ++opens;
            }
            // Records vary in size: len counts the name with its padding, so the next header
            // starts that far past this one.
            at += sizeof(inotify_event) + event->len;
        }
    }
    ::close(watch);
    // The exclusive creation itself counts as one open, so a second would be a reopening by path.
    // The events are drained before contentOf opens the file for reading.
    EXPECT_EQ(opens, 1);
    EXPECT_EQ(contentOf(written), QByteArray("bytes"));
}

TEST(LiteOutputFileTarget, NormalisesRequestedNames)
{
    struct Case {
        const char* extension;
        const char* fallback;
        const char* requested;
        const char* expected;
    };
    // An extension that already matches, ignoring case, keeps the requested spelling: report.PDF
    // stays. Another one is replaced, so report.docx becomes report.pdf. A blank request uses the
    // fallback, trimmed and without its own extension: " notes.md " gives notes.txt.
    const Case cases[] = {
        {"pdf", "merged", "", "merged.pdf"},
        {"pdf", "merged", "report.PDF", "report.PDF"},
        {"pdf", "merged", "report.docx", "report.pdf"},
        {"png", "x", "a/b/c.jpg", "c.png"},
        {"", "", "", "output.dat"},
        {".txt", " notes.md ", "  ", "notes.txt"},
    };
    for (const Case& entry : cases) {
        EXPECT_EQ(LiteOutputFileTarget::normalizeFileName(entry.extension, entry.fallback, entry.requested),
                  QLatin1String(entry.expected))
            << entry.requested;
    }
}

TEST(LiteOutputFileTarget, NamesFromTheInput)
{
    EXPECT_EQ(LiteOutputFileTarget::fileNameFromInput(std::nullopt, "/x/photo.jpg", "_converted"),
              QStringLiteral("photo_converted.jpg"));
    // With no extension given and none on the input, the name ends in .dat.
    EXPECT_EQ(LiteOutputFileTarget::fileNameFromInput(std::nullopt, "/x/README", "_x"), QStringLiteral("README_x.dat"));
    EXPECT_EQ(LiteOutputFileTarget::fileNameFromInput(QStringLiteral("json"), "/x/a.pdf", "_ocr"),
              QStringLiteral("a_ocr.json"));
    EXPECT_EQ(LiteOutputFileTarget::fromInput("/x/a.pdf", "/out", "_ocr", QStringLiteral("json")).expectedPath(),
              QStringLiteral("/out/a_ocr.json"));
}

TEST(LiteOutputFileTarget, ExtensionsAndSuffixesCannotLeaveTheFolder)
{
    // False covers both no exception and an ArgumentError with another message; an exception of
    // another type escapes and fails the test.
    const auto refused = [](auto call) {
        try {
            call();
        } catch (const tolvane::ArgumentError& error) {
            return error.message() == QStringLiteral("输出文件名包含非法路径片段");
        }
        return false;
    };
    EXPECT_TRUE(refused([] { LiteOutputFileTarget::fileNameFromInput(std::nullopt, "/x/a.pdf", "/../../etc"); }));
    EXPECT_TRUE(refused([] { LiteOutputFileTarget::fileNameFromInput(QStringLiteral("/x"), "/x/a.pdf", "_b"); }));
    EXPECT_TRUE(refused([] { LiteOutputFileTarget::normalizeFileName(QStringLiteral(".."), "a", "b"); }));
}
