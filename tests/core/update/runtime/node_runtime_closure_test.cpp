#include "shipped_set.h"

#include "core/file/file_system_error.h"
#include "core/update/runtime/component_version_probe.h"
#include "core/update/runtime/node_runtime_closure.h"
#include "core/utils/app_errors.h"
#include "testing/coro/wait_for_task.h"

#include <QDirIterator>
#include <QThread>
#include <QTemporaryDir>

#include <functional>
#include <map>

namespace tolvane::testing {

namespace {

class NodeRuntimeClosureTest : public ::testing::Test {
protected:
    NodeRuntimeClosureTest()
    {
        writeShippedSet(shipped(), QStringLiteral("1.2.0"), "new");
    }

    QString shipped() const { return m_root.filePath(QStringLiteral("bundled")); }
    QString installed() const { return m_root.filePath(QStringLiteral("components/node_agent/runtime")); }

    NodeRuntimeClosure closure(NodeRuntimeClosure::Rename rename = NodeRuntimeClosure::renameFile)
    {
        return NodeRuntimeClosure({
            .files = expectedNodeFiles(),
            .checkPermissions = true,
            .readVersion = readNodeAgentVersion,
            .beforeReplace = [this]() -> QCoro::Task<void> {
                ++stops;
                stopThread = QThread::currentThread();
                if (failStop) {
                    throw StateError(QStringLiteral("stop failed"));
                }
                co_return;
            },
            .rename = std::move(rename),
        });
    }

    void refresh(NodeRuntimeClosure::Rename rename = NodeRuntimeClosure::renameFile)
    {
        NodeRuntimeClosure job = closure(std::move(rename));
        waitForTask(job.refresh(shipped(), installed()));
    }

    QString refreshFailure(NodeRuntimeClosure::Rename rename = NodeRuntimeClosure::renameFile)
    {
        try {
            refresh(std::move(rename));
        } catch (const AppError& error) {
            return error.message();
        }
        return {};
    }

    // Every file of a folder with its content and mode.
    std::map<QString, std::pair<QByteArray, mode_t>> snapshot(const QString& directory) const
    {
        std::map<QString, std::pair<QByteArray, mode_t>> files;
        QDirIterator walk(directory, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (walk.hasNext()) {
            const QString path = walk.next();
            struct stat status {};
            ::lstat(QFile::encodeName(path).constData(), &status);
            files[QDir(directory).relativeFilePath(path)] = {readFile(path), status.st_mode & 07777};
        }
        return files;
    }

    QStringList stages() const
    {
        return QDir(QFileInfo(installed()).absolutePath()).entryList({QStringLiteral(".node-stage-*")}, QDir::AllEntries | QDir::Hidden);
    }

    int stops = 0;
    QThread* stopThread = nullptr;
    bool failStop = false;

private:
    QTemporaryDir m_root;
};

}  // namespace

TEST_F(NodeRuntimeClosureTest, FreshInstallCopiesTheSetWithItsModes)
{
    refresh();
    EXPECT_EQ(snapshot(installed()), snapshot(shipped()));
    EXPECT_EQ(stops, 1);
    EXPECT_TRUE(stages().isEmpty());
}

TEST_F(NodeRuntimeClosureTest, UnchangedInstallationTouchesNothing)
{
    refresh();
    refresh();
    EXPECT_EQ(stops, 1);
}

TEST_F(NodeRuntimeClosureTest, ChangedLicenceWithTheSameExecutableSwapsTheWholeSet)
{
    refresh();
    writeFile(installed() + "/licenses/speech/SHERPA-LICENSE", "edited");
    refresh();
    EXPECT_EQ(stops, 2);
    EXPECT_EQ(snapshot(installed()), snapshot(shipped()));
}

TEST_F(NodeRuntimeClosureTest, VersionsDecideBetweenDifferentExecutables)
{
    writeShippedSet(installed(), QStringLiteral("1.2.0"), "same-version");
    const auto sameVersion = snapshot(installed());
    EXPECT_EQ(refreshFailure(), QStringLiteral("Node 运行副本来源不确定，拒绝混用整包依赖"));
    EXPECT_EQ(snapshot(installed()), sameVersion);

    writeShippedSet(installed(), QStringLiteral("1.10.0"), "newer");
    const auto newer = snapshot(installed());
    refresh();
    EXPECT_EQ(snapshot(installed()), newer);  // a higher installed version stays

    writeShippedSet(installed(), QStringLiteral("1.1.9"), "older");
    refresh();
    EXPECT_EQ(snapshot(installed()), snapshot(shipped()));
    EXPECT_EQ(stops, 1);
}

TEST_F(NodeRuntimeClosureTest, FilesAreSwappedOnAWorkerAndTheAgentIsStoppedOnTheCallingThread)
{
    writeShippedSet(installed(), QStringLiteral("1.0.0"), "old");
    QList<QThread*> renamedOn;
    refresh([&](const QString& from, const QString& to) {
        renamedOn.append(QThread::currentThread());
        NodeRuntimeClosure::renameFile(from, to);
    });
    EXPECT_EQ(snapshot(installed()), snapshot(shipped()));
    EXPECT_EQ(stopThread, QThread::currentThread());
    ASSERT_EQ(renamedOn.size(), expectedNodeFiles().size());
    EXPECT_FALSE(renamedOn.contains(QThread::currentThread()));
}

TEST_F(NodeRuntimeClosureTest, UnsafeShippedModeIsRefusedBeforeStaging)
{
    ::chmod(QFile::encodeName(shipped() + "/libpdfium.dylib").constData(), 0775);
    EXPECT_EQ(refreshFailure(), QStringLiteral("Node 运行文件权限不安全"));
    EXPECT_FALSE(QFileInfo::exists(installed() + "/node_agent"));
    EXPECT_EQ(stops, 0);
}

TEST_F(NodeRuntimeClosureTest, UnsafeOrRepeatedFileListsAreRefused)
{
    const std::pair<QStringList, QString> cases[] = {
        {{}, QStringLiteral("Node 闭包文件集合为空或重复")},
        {{"a", "a"}, QStringLiteral("Node 闭包文件集合为空或重复")},
        {{"../node_agent"}, QStringLiteral("Node 闭包文件路径不安全")},
        {{"/etc/passwd"}, QStringLiteral("Node 闭包文件路径不安全")},
        {{"licenses//x"}, QStringLiteral("Node 闭包文件路径不安全")},
        {{"."}, QStringLiteral("Node 闭包文件路径不安全")},
        {{"a\\b"}, QStringLiteral("Node 闭包文件路径不安全")},
    };
    for (const auto& [files, error] : cases) {
        NodeRuntimeClosure job({.files = files, .readVersion = readNodeAgentVersion});
        try {
            waitForTask(job.refresh(shipped(), installed()));
            ADD_FAILURE() << files.join(',').toStdString();
        } catch (const StateError& failure) {
            EXPECT_EQ(failure.message(), error) << files.join(',').toStdString();
        }
    }
}

TEST_F(NodeRuntimeClosureTest, FailedStopReplacesNothing)
{
    writeShippedSet(installed(), QStringLiteral("1.0.0"), "old");
    const auto old = snapshot(installed());
    failStop = true;
    EXPECT_EQ(refreshFailure(), QStringLiteral("stop failed"));
    EXPECT_EQ(snapshot(installed()), old);
    EXPECT_TRUE(stages().isEmpty());
}

TEST_F(NodeRuntimeClosureTest, SwapInterruptedAtAnyFileLeavesTheOldSetUsable)
{
    writeShippedSet(installed(), QStringLiteral("1.0.0"), "old");
    const auto old = snapshot(installed());
    for (int failing = 1; failing <= expectedNodeFiles().size(); ++failing) {
        int calls = 0;
        const QString error = refreshFailure([&](const QString& from, const QString& to) {
            if (++calls == failing) {
                throw FileSystemError(QStringLiteral("injected"), to);
            }
            NodeRuntimeClosure::renameFile(from, to);
        });
        EXPECT_EQ(error, QStringLiteral("injected")) << failing;
        EXPECT_EQ(snapshot(installed()), old) << failing;
        EXPECT_TRUE(stages().isEmpty()) << failing;
    }
}

TEST_F(NodeRuntimeClosureTest, FailedRollbackKeepsTheStageWithItsBackups)
{
    writeShippedSet(installed(), QStringLiteral("1.0.0"), "old");
    int calls = 0;
    const QString error = refreshFailure([&](const QString& from, const QString& to) {
        if (++calls >= 3) {
            throw FileSystemError(QStringLiteral("injected"), to);
        }
        NodeRuntimeClosure::renameFile(from, to);
    });
    ASSERT_EQ(stages().size(), 1);
    const QString stage = QFileInfo(installed()).absolutePath() + '/' + stages().first();
    EXPECT_EQ(error, QStringLiteral("Node 闭包替换及回滚失败；保留恢复备份: ") + stage);
    EXPECT_EQ(readFile(stage + "/libpdfium.dylib.backup"), QByteArray("libpdfium.dylib old"));
}

}  // namespace tolvane::testing
