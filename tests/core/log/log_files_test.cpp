#include "core/log/log_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "qt_printers.h"

using namespace tolvane;

namespace {

const QDateTime kNow(QDate(2026, 6, 1), QTime(12, 0));

class LogFilesTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return QDir(dir_.path()).filePath(name); }

    void write(const QString& name, const QByteArray& bytes, const QDateTime& modified = kNow)
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.flush();  // a later flush would move the time again
        file.setFileTime(modified, QFileDevice::FileModificationTime);
    }

    QByteArray read(const QString& name) const
    {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    QStringList names() const { return QDir(dir_.path()).entryList(QDir::Files, QDir::Name); }

    QTemporaryDir dir_;
};

TEST_F(LogFilesTest, EveryAppendToANonEmptyFileRotatesWhenTheLimitIsZero)
{
    struct Case {
        int retainedFiles;
        QStringList expected;
    };
    const Case cases[] = {
        {1, {"velaro.log"}},
        {2, {"velaro.1.log", "velaro.log"}},
        {5, {"velaro.1.log", "velaro.2.log", "velaro.3.log", "velaro.4.log", "velaro.log"}},
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        const AppLogConfig config = AppLogConfig{}.copyWith({.maxFileSizeMb = 0, .retainedFiles = c.retainedFiles});
        for (int i = 1; i <= 7; ++i) {
            ASSERT_TRUE(log_files::append(dir.path(), config, QByteArray::number(i) + '\n', kNow));
        }
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files, QDir::Name), c.expected) << c.retainedFiles;
        QFile current(log_files::currentFilePath(dir.path()));
        ASSERT_TRUE(current.open(QIODevice::ReadOnly));
        EXPECT_EQ(current.readAll(), "7\n");
    }
    // The newest rotation is 1, the oldest kept is retainedFiles - 1.
    const AppLogConfig config = AppLogConfig{}.copyWith({.maxFileSizeMb = 0});
    for (int i = 1; i <= 7; ++i) {
        log_files::append(dir_.path(), config, QByteArray::number(i) + '\n', kNow);
    }
    EXPECT_EQ(read("velaro.1.log"), "6\n");
    EXPECT_EQ(read("velaro.4.log"), "3\n");
}

TEST_F(LogFilesTest, RotatesOnlyWhenTheNextAppendWouldPassTheLimit)
{
    const AppLogConfig config = AppLogConfig{}.copyWith({.maxFileSizeMb = 1});
    const QByteArray nearlyFull(1'048'576 - 10, 'a');
    // An event larger than the limit still goes into an empty file...
    ASSERT_TRUE(log_files::append(dir_.path(), config, QByteArray(1'048'577, 'b'), kNow));
    EXPECT_EQ(names(), QStringList{"velaro.log"});
    // ...and the next one rotates it.
    ASSERT_TRUE(log_files::append(dir_.path(), config, nearlyFull, kNow));
    EXPECT_EQ(names(), (QStringList{"velaro.1.log", "velaro.log"}));
    ASSERT_TRUE(log_files::append(dir_.path(), config, QByteArray(10, 'c'), kNow));  // exactly full
    EXPECT_EQ(names(), (QStringList{"velaro.1.log", "velaro.log"}));
    ASSERT_TRUE(log_files::append(dir_.path(), config, "d", kNow));
    EXPECT_EQ(names(), (QStringList{"velaro.1.log", "velaro.2.log", "velaro.log"}));
    EXPECT_EQ(read("velaro.log"), "d");
}

TEST_F(LogFilesTest, PruneDeletesByNumberAndByAgeOnlyVelaroFiles)
{
    const QDateTime old = kNow.addDays(-15);
    write("velaro.log", "old current\n", old);
    write("velaro.3.log", "young\n");
    write("velaro.7.log", "young but beyond the count\n");
    write("velaro.99999999999999999999.log", "number too large to read\n");
    write("velaro-notes.txt", "old\n", old);
    write("node_agent.log", "old, not ours\n", old);
    write("velaro.2.log", "just inside the retention\n", kNow.addDays(-14).addSecs(1));
    ASSERT_TRUE(QFile::link(path("node_agent.log"), path("velaro.link.log")));

    ASSERT_TRUE(log_files::pruneExpired(dir_.path(), AppLogConfig{}, kNow));
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::System, QDir::Name),
              (QStringList{"node_agent.log", "velaro.2.log", "velaro.3.log", "velaro.link.log"}));
    EXPECT_TRUE(log_files::pruneExpired(path("absent"), AppLogConfig{}, kNow));
}

TEST_F(LogFilesTest, TailStartsAtAWholeLineWithin256KiB)
{
    struct Case {
        qint64 size;
        bool firstLineKept;
    };
    for (const Case c : {Case{262'144, true}, Case{262'145, false}}) {
        const QByteArray firstLine = "Z" + QByteArray(99, 'a') + '\n';
        const qint64 lines = (c.size - firstLine.size() - 12) / 5;
        QByteArray rest = QByteArray("line\n").repeated(lines);
        rest += QByteArray(c.size - firstLine.size() - rest.size() - 2, 'e') + " \n";
        write("velaro.log", firstLine + rest);
        ASSERT_EQ(QFileInfo(path("velaro.log")).size(), c.size);

        const QString tail = log_files::readTail(path("velaro.log"));
        EXPECT_EQ(tail.startsWith('Z'), c.firstLineKept) << c.size;
        EXPECT_EQ(tail.startsWith("line\n"), !c.firstLineKept) << c.size;
        EXPECT_TRUE(tail.endsWith('e')) << c.size;
    }
    write("bad.log", "ok \xff\xfe end\n\n");
    EXPECT_EQ(log_files::readTail(path("bad.log")), QString::fromUtf8("ok \xEF\xBF\xBD\xEF\xBF\xBD end"));
    EXPECT_EQ(log_files::readTail(path("missing.log")), "");
}

TEST_F(LogFilesTest, SnapshotCountsLogFilesAndPreviewsBothLogs)
{
    write("velaro.log", "app line 1\napp line 2\n");
    write("velaro.1.log", "12345");
    write("node_agent.log", "agent line\n");
    write("notes.txt", "not counted");
    const auto snapshot = log_files::snapshot(dir_.path());
    ASSERT_TRUE(snapshot);
    EXPECT_EQ(snapshot->directoryPath, dir_.path());
    EXPECT_EQ(snapshot->fileCount, 3);
    EXPECT_EQ(snapshot->totalBytes, 22 + 5 + 11);
    EXPECT_EQ(snapshot->preview, "=== velaro.log ===\napp line 1\napp line 2\n\n=== node_agent.log ===\nagent line");

    QFile::remove(path("velaro.log"));
    EXPECT_EQ(log_files::snapshot(dir_.path())->preview, "=== node_agent.log ===\nagent line");
    // The folder is made when missing.
    const auto fresh = log_files::snapshot(path("new/logs"));
    ASSERT_TRUE(fresh);
    EXPECT_EQ(*fresh, (AppLogSnapshot{path("new/logs"), 0, 0, ""}));
}

TEST_F(LogFilesTest, TheNodeAgentTailInThePreviewIsCleaned)
{
    write("node_agent.log", "\x1b[31mconnect token password=hunter2\x1b[0m\n"
                            "-----BEGIN PRIVATE KEY-----\nMIIE\n-----END PRIVATE KEY-----\n"
                            "QUJDREVGR0hJSktMTU5PUFFSU1RVVldYWVphYmNkZWZnaGlqa2xtbm9wcXJzdHV2d3h5eg==\n"
                            "open /home/alice/notes.txt\n");
    EXPECT_EQ(log_files::snapshot(dir_.path())->preview,
              "=== node_agent.log ===\nconnect token password=<redacted>\n<key-redacted>\n"
              "open <path-redacted>");
}

TEST_F(LogFilesTest, ClearDeletesEveryLogFileOnly)
{
    for (const char* name : {"velaro.log", "velaro.3.log", "node_agent.log", "other.log", "notes.txt"}) {
        write(name, "x");
    }
    log_files::clear(dir_.path(), std::chrono::milliseconds(0));
    EXPECT_EQ(names(), QStringList{"notes.txt"});
}

TEST_F(LogFilesTest, PortableConfigReplacesTheFileWhole)
{
    const QString folder = path("config/ui");
    ASSERT_TRUE(log_files::writePortableConfig(folder, AppLogConfig{}));
    ASSERT_TRUE(log_files::writePortableConfig(folder, AppLogConfig{}.copyWith({.retentionDays = 3})));
    EXPECT_EQ(read("config/ui/logging.json"),
              R"({"enabled":true,"level":"info","maxFileSizeMb":10,"retainedFiles":5,"retentionDays":3})");
    EXPECT_FALSE(QFile::exists(path("config/ui/logging.json.tmp")));

    write("blocked", "a file where the folder should be");
    EXPECT_FALSE(log_files::writePortableConfig(path("blocked"), AppLogConfig{}));
}

}  // namespace
