/*
 * Checks how the service opens files, folders and web addresses through the SystemOpener it is
 * given. ScriptedDesktop supplies that opener: it records commands and launched URLs and answers
 * as its fields say, so no real desktop is touched. The service decides what may be opened and
 * which way to try next, and the tests read both decisions from the records.
 */
#include "core/file/utils/file_utils_service.h"

#include "testing/coro/wait_for_task.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>

using tolvane::FileOpenResult;
using tolvane::FileUtilsService;
using tolvane::SystemOpener;
using tolvane::testing::waitForTask;

namespace {

// Records what the service asked of the desktop.
struct ScriptedDesktop {
    // The callbacks read these fields when they run, so a test can change an answer after the
    // service has been built.
    int openCommandExit = 0;
    bool canLaunch = true;
    bool throwOnOpenFile = false;
    QList<QStringList> commands;
    QList<QUrl> launched;

    // The callbacks keep a pointer to this object, so it must outlive the service and stay where
    // it is; the tests declare the desktop before the service for that reason.
    SystemOpener opener()
    {
        return {
            .runOpenCommand = [this](QStringList arguments) -> QCoro::Task<int> {
                commands.append(arguments);
                co_return openCommandExit;
            },
            .openFile =
                [this](const QString&) {
                    if (throwOnOpenFile) {
                        // An exception, not a result that reports failure: the service has to
                        // catch it to reach its second way.
                        throw std::runtime_error("opener gone");
                    }
                    return FileOpenResult{true, QStringLiteral("done"), {}};
                },
            .canLaunch = [this](const QUrl&) { return canLaunch; },
            .launch =
                [this](const QUrl& url) {
                    launched.append(url);
                    return true;
                },
        };
    }
};

}  // namespace

TEST(FileUtilsService, RevealRunsTheOpenCommandAndReportsItsExit)
{
    ScriptedDesktop desktop;
    FileUtilsService service(desktop.opener());
    EXPECT_TRUE(waitForTask(service.revealInExplorer(QStringLiteral("/out/a.png"))));
    EXPECT_EQ(desktop.commands, QList<QStringList>({{"-R", "/out/a.png"}}));
    // An exit of 0 means the file was revealed; 1 must come back as false.
    desktop.openCommandExit = 1;
    EXPECT_FALSE(waitForTask(service.revealInExplorer(QStringLiteral("/out/a.png"))));
}

TEST(FileUtilsService, FoldersOpenByUrlOrFallBackToTheCommand)
{
    ScriptedDesktop desktop;
    FileUtilsService service(desktop.opener());
    // openFolder takes the path of a file and opens the folder around it, so /out/sub/a.png
    // launches /out/sub. openDirectory below opens the very path it is given.
    EXPECT_TRUE(waitForTask(service.openFolder(QStringLiteral("/out/sub/a.png"))));
    EXPECT_EQ(desktop.launched, QList<QUrl>({QUrl::fromLocalFile("/out/sub")}));

    desktop.canLaunch = false;
    EXPECT_TRUE(waitForTask(service.openDirectory(QStringLiteral("/out"))));
    // When the URL cannot be launched, the command gets the bare folder, without the -R used to
    // reveal a file.
    EXPECT_EQ(desktop.commands, QList<QStringList>({{"/out"}}));
}

TEST(FileUtilsService, AFolderNamedByAnotherProcessOpensOnlyAsALocalDirectory)
{
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("a.wav")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const struct {
        QString path;
        bool opens;
    } cases[] = {
        {dir.path(), true},
        {dir.path() + QStringLiteral("/"), true},
        {file.fileName(), false},
        {dir.filePath(QStringLiteral("missing")), false},
        {QStringLiteral("relative/out"), false},
        {QStringLiteral("smb://host/share"), false},
        {QStringLiteral("https://example.test/out"), false},
        {QString(), false},
    };
    for (const auto& c : cases) {
        // A new desktop for each row, so the counts below belong to that row alone.
        ScriptedDesktop desktop;
        FileUtilsService service(desktop.opener());
        EXPECT_EQ(waitForTask(service.openExistingDirectory(c.path)), c.opens) << c.path.toStdString();
        EXPECT_EQ(desktop.launched.size(), c.opens ? 1 : 0) << c.path.toStdString();
        // A refused path must not reach the open command either, which the other folder methods
        // use as their second way.
        EXPECT_TRUE(desktop.commands.isEmpty());
    }
}

TEST(FileUtilsService, FileOpenerFailureTriesTheFileUrl)
{
    ScriptedDesktop desktop;
    desktop.throwOnOpenFile = true;
    FileUtilsService service(desktop.opener());
    // openFile throws, so the service launches the file URL instead; the space in the name must
    // survive the change from path to URL.
    EXPECT_TRUE(waitForTask(service.openFile(QStringLiteral("/out/a b.pdf"))));
    EXPECT_EQ(desktop.launched, QList<QUrl>({QUrl::fromLocalFile("/out/a b.pdf")}));
}

TEST(FileUtilsService, OnlyWebAddressesOpen)
{
    ScriptedDesktop desktop;
    FileUtilsService service(desktop.opener());
    const std::pair<const char*, bool> cases[] = {
        {"https://example.org/a?b=1", true},
        {"http://example.org", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"smb://host/share", false},
        {"mailto:a@example.org", false},
        {"https://", false},
        {"not a url at all %%", false},
    };
    for (const auto& [address, opens] : cases) {
        EXPECT_EQ(waitForTask(service.openUrl(QString::fromUtf8(address))), opens) << address;
    }
    EXPECT_EQ(desktop.launched.size(), 2);
}
