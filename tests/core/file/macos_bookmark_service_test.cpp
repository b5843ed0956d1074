/*
 * Checks how access to folders the user once chose is kept across restarts on macOS. createAndSave
 * asks the channel for a bookmark and stores it by path in a JSON file; ensureAccess looks for the
 * nearest stored folder around a path, starts access from its bookmark and remembers the folder it
 * got. Without a bookmark it tries plain access. The fake channel records the calls, so the tests
 * can tell a remembered access from a new request. A second service on the same store stands for a
 * restarted program.
 */
#include "core/file/bookmarks/macos_bookmark_service.h"

#include "core/platform/method_channel_registry.h"
#include "core/platform/platform_channels.h"
#include "testing/coro/wait_for_task.h"
#include "testing/platform_fakes/fake_platform_channels.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QVariantMap>

#include <gtest/gtest.h>

using tolvane::MacosBookmarkService;
using tolvane::MethodChannel;
using tolvane::MethodReply;
using tolvane::testing::waitForTask;

namespace {

// The registry is declared before the fakes that are built on it. The services are locals of the
// tests, so they are gone before the folder and the channel.
class MacosBookmarks : public ::testing::Test {
protected:
    // The service is told the config folder alone, so ui/macos_bookmarks.json is a name the
    // service and these tests must agree on.
    QString storePath() const { return m_config.filePath(QStringLiteral("ui/macos_bookmarks.json")); }
    QByteArray storeContent() const
    {
        QFile file(storePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // A new service knows of no started access, but shares the channel and the store with those
    // made before it.
    MacosBookmarkService makeService()
    {
        return MacosBookmarkService(MethodChannel(registry, tolvane::kSecurityScopedBookmarkChannel),
                                    [this] { return std::optional<QString>(m_config.path()); });
    }
    qsizetype callsOf(const QString& method) const
    {
        return std::count_if(fakes.bookmarks.calls().begin(), fakes.bookmarks.calls().end(),
                             [&method](const auto& call) { return call.method == method; });
    }
    // Must match what the fake answers to createBookmark. As the path is part of the value, a
    // stored bookmark shows which folder it was made for.
    static QString bookmarkOf(const QString& path)
    {
        return QString::fromLatin1(("fake-bookmark:" + path.toUtf8()).toBase64());
    }

    tolvane::MethodChannelRegistry registry;
    tolvane::testing::FakePlatformChannels fakes{registry, QStringLiteral("/tmp/unused")};

private:
    QTemporaryDir m_config;
};

}  // namespace

TEST_F(MacosBookmarks, NearestEnclosingBookmarkRestoresAccessOnce)
{
    MacosBookmarkService service = makeService();
    waitForTask(service.createAndSave(QStringLiteral("/Users/a/Music")));
    waitForTask(service.createAndSave(QStringLiteral("/Users/a/Music/Book")));
    // Compared byte for byte: the keys are in order and there is no white space.
    EXPECT_EQ(storeContent(), QByteArray("{\"/Users/a/Music\":\"") + bookmarkOf("/Users/a/Music").toUtf8() +
                                  "\",\"/Users/a/Music/Book\":\"" + bookmarkOf("/Users/a/Music/Book").toUtf8() + "\"}");

    MacosBookmarkService restarted = makeService();
    // Both stored folders contain ch1.mp3; the longer path, Book, has to win over Music.
    EXPECT_TRUE(waitForTask(restarted.ensureAccess(QStringLiteral("/Users/a/Music/Book/ch1.mp3"))));
    EXPECT_EQ(fakes.bookmarks.calls().last().arguments.toMap().value("bookmark").toString(),
              bookmarkOf("/Users/a/Music/Book"));

    const qsizetype calls = fakes.bookmarks.calls().size();
    // ch2.mp3 lies in the folder already opened, so the number of calls must not grow.
    EXPECT_TRUE(waitForTask(restarted.ensureAccess(QStringLiteral("/Users/a/Music/Book/ch2.mp3"))));
    EXPECT_EQ(fakes.bookmarks.calls().size(), calls);
}

TEST_F(MacosBookmarks, StaleBookmarkIsRenewedUnderTheResolvedPath)
{
    MacosBookmarkService service = makeService();
    waitForTask(service.createAndSave(QStringLiteral("/data/out")));
    // Set after the first save, so the store holds the fake's usual bookmark until the stale one
    // is renewed.
    fakes.bookmarks.reply(QStringLiteral("startAccessFromBookmark"),
                          MethodReply::success(QVariantMap{{"path", "/data/out"}, {"isStale", true}, {"accessGranted", true}}));
    fakes.bookmarks.reply(QStringLiteral("createBookmark"), MethodReply::success(QStringLiteral("renewed")));

    MacosBookmarkService restarted = makeService();
    EXPECT_TRUE(waitForTask(restarted.ensureAccess(QStringLiteral("/data/out/a.wav"))));
    // One call from the save and one from the renewal; the new bookmark takes the place of the old
    // under the same path.
    EXPECT_EQ(callsOf(QStringLiteral("createBookmark")), 2);
    EXPECT_EQ(storeContent(), QByteArray("{\"/data/out\":\"renewed\"}"));
}

TEST_F(MacosBookmarks, ResolvedFolderThatNoLongerCoversThePathGivesFalse)
{
    MacosBookmarkService service = makeService();
    waitForTask(service.createAndSave(QStringLiteral("/data/out")));
    fakes.bookmarks.reply(QStringLiteral("startAccessFromBookmark"),
                          MethodReply::success(QVariantMap{{"path", "/moved/out"}, {"isStale", false}, {"accessGranted", true}}));
    // Access is granted, but to /moved/out, which does not contain /data/out/a.wav, so the answer
    // is false. It also shows that saving a bookmark does not count as started access: the same
    // service still asks the channel.
    EXPECT_FALSE(waitForTask(service.ensureAccess(QStringLiteral("/data/out/a.wav"))));
    // The resolved folder itself stays accessible without another call.
    const qsizetype calls = fakes.bookmarks.calls().size();
    EXPECT_TRUE(waitForTask(service.ensureAccess(QStringLiteral("/moved/out/b.wav"))));
    EXPECT_EQ(fakes.bookmarks.calls().size(), calls);
}

TEST_F(MacosBookmarks, WithoutBookmarkPlainAccessIsTried)
{
    MacosBookmarkService service = makeService();
    // Nothing is stored, so the path itself goes to startAccess, and the answer of the channel
    // decides.
    EXPECT_TRUE(waitForTask(service.ensureAccess(QStringLiteral("/data/plain.txt"))));
    EXPECT_EQ(callsOf(QStringLiteral("startAccess")), 1);
    fakes.bookmarks.reply(QStringLiteral("startAccess"), MethodReply::success(false));
    EXPECT_FALSE(waitForTask(service.ensureAccess(QStringLiteral("/data/other.txt"))));
    // With nobody answering on the channel the result is false, and no error reaches the caller.
    fakes.bookmarks.uninstall();
    EXPECT_FALSE(waitForTask(service.ensureAccess(QStringLiteral("/data/third.txt"))));
}

TEST_F(MacosBookmarks, UnusableStoreGivesFalseAndIsReadAgainLater)
{
    // No service has saved yet, so the ui folder has to be made by hand.
    QDir().mkpath(QFileInfo(storePath()).absolutePath());
    // Three ways to spoil the store: a link in place of the file, a value that is no string, and
    // JSON that breaks off.
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"link", [this] { QFile::link(QStringLiteral("/etc/hostname"), storePath()); }},
        {"number value", [this] {
             QFile file(storePath());
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             file.write("{\"/data\":5}");
         }},
        {"not json", [this] {
             QFile file(storePath());
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             file.write("{");
         }},
    };
    for (const auto& [name, spoil] : cases) {
        // Clears what the row before left behind; for a link this removes the link and not its
        // target.
        QFile::remove(storePath());
        spoil();
        MacosBookmarkService service = makeService();
        const qsizetype calls = fakes.bookmarks.calls().size();
        EXPECT_FALSE(waitForTask(service.ensureAccess(QStringLiteral("/data/a.txt")))) << name;
        // A spoilt store is not treated as an empty one, or plain access would be tried here and a
        // call recorded.
        EXPECT_EQ(fakes.bookmarks.calls().size(), calls) << name;
        // Once repaired, the next call reads the store again.
        QFile::remove(storePath());
        // The same service is asked again, so the failure must not be remembered. A store that is
        // missing counts as empty, and plain access succeeds.
        EXPECT_TRUE(waitForTask(service.ensureAccess(QStringLiteral("/data/a.txt")))) << name;
    }
}

TEST_F(MacosBookmarks, TwoBookmarksSavedAtOnceBothStay)
{
    MacosBookmarkService first = makeService();
    MacosBookmarkService second = makeService();
    // Both saves are started before either is waited for. Each adds a key to the same file, so if
    // both could read the old content, the later write would lose the other's key.
    auto a = first.createAndSave(QStringLiteral("/a"));
    auto b = second.createAndSave(QStringLiteral("/b"));
    waitForTask(std::move(a));
    waitForTask(std::move(b));
    EXPECT_EQ(storeContent(), QByteArray("{\"/a\":\"") + bookmarkOf("/a").toUtf8() + "\",\"/b\":\"" +
                                  bookmarkOf("/b").toUtf8() + "\"}");
}

TEST(MacosBookmarkCovers, FolderCoversItselfAndWhatLiesInside)
{
    // Paths are cleaned and then compared by whole folder names: /a/b covers /a/b/./c but not
    // /a/bc, and /a/b/../c is /a/c, which lies outside. Relative paths are covered by nothing, not
    // even by their own parent.
    const std::tuple<const char*, const char*, bool> cases[] = {
        {"/a/b", "/a/b", true},      {"/a/b", "/a/b/c", true},  {"/a/b/", "/a/b/./c", true},
        {"/a/b", "/a/bc", false},    {"/a/b", "/a/b/../c", false}, {"a/b", "a/b/c", false},
        {"/", "/anything", true},
    };
    for (const auto& [base, path, expected] : cases) {
        EXPECT_EQ(MacosBookmarkService::covers(base, path), expected) << base << " " << path;
    }
}

TEST(MacosBookmarkWithoutFolders, NothingIsRaisedBeforeTheFoldersAreKnown)
{
    tolvane::MethodChannelRegistry registry;
    tolvane::testing::FakePlatformChannels fakes{registry, QStringLiteral("/tmp/unused")};
    MacosBookmarkService service(MethodChannel(registry, tolvane::kSecurityScopedBookmarkChannel),
                                 [] { return std::optional<QString>(); });
    // With no config folder there is no place for the store. The save returns quietly, as an
    // exception would come out of waitForTask and fail the test, and access is then refused.
    waitForTask(service.createAndSave(QStringLiteral("/a")));
    EXPECT_FALSE(waitForTask(service.ensureAccess(QStringLiteral("/a/b"))));
}
