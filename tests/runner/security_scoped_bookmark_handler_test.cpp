/*
 * Exercises the bookmark channel end to end on real folders: method calls go in by name, and both
 * the replies and the handler's set of held paths are checked. A bookmark is a string made from a
 * path; it can be resolved, which only reports the path, or used to start access, which also adds
 * that path to the set. The set is keyed by exact path text and is consulted before the file
 * system, so several tests delete a folder to tell the two sources apart.
 */
#include "bookmark_test_support.h"

#include <QFile>

#include <unistd.h>

namespace tolvane {
namespace {

TEST_F(BookmarkChannelTest, MissingOrWronglyTypedArguments)
{
    struct Case {
        const char* method;
        QVariant arguments;
        const char* message;
    };
    const QVariantMap numericPath{{QStringLiteral("path"), 3}};
    const QVariantMap numericBookmark{{QStringLiteral("bookmark"), 3}};
    // A number is refused, not converted to text, and a bare string does not stand in for the
    // argument map. The message names the key that the method needs.
    const Case cases[] = {
        {"createBookmark", QVariant(), "path required"},
        {"createBookmark", numericPath, "path required"},
        {"createBookmark", QStringLiteral("/bare/string"), "path required"},
        {"startAccess", QVariant(), "path required"},
        {"stopAccess", numericPath, "path required"},
        {"resolveBookmark", QVariant(), "bookmark required"},
        {"startAccessFromBookmark", numericBookmark, "bookmark required"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        const MethodReply reply = call(QLatin1String(c.method), c.arguments);
        EXPECT_EQ(reply.errorCode(), QStringLiteral("INVALID_ARGS"));
        EXPECT_EQ(reply.errorMessage(), QLatin1String(c.message));
        EXPECT_TRUE(reply.errorDetails().isNull());
    }
    // This query has no argument error: without a path it simply answers false.
    EXPECT_EQ(call(QStringLiteral("isPathAccessible")).value(), QVariant(false));
    EXPECT_TRUE(call(QStringLiteral("openBookmark")).isNotImplemented());
    EXPECT_TRUE(handler.accessingPaths().isEmpty());
}

TEST_F(BookmarkChannelTest, BookmarkResolvesToTheCanonicalPath)
{
    const QString link = QDir(root.path()).filePath(QStringLiteral("link"));
    ASSERT_TRUE(QFile::link(music, link));

    // The path goes through a symbolic link and a "." step, so the bookmark can only match
    // canonicalBook if both are resolved.
    const MethodReply created = withPath(QStringLiteral("createBookmark"), link + QStringLiteral("/./book"));
    ASSERT_TRUE(created.isSuccess());
    ASSERT_EQ(created.value().typeId(), QMetaType::QString);
    // The music folder is canonicalised too, since the temporary directory may itself lie behind a
    // link.
    const QString canonicalBook = QDir(music).canonicalPath() + QStringLiteral("/book");

    const MethodReply resolved = withBookmark(QStringLiteral("resolveBookmark"), created.value());
    EXPECT_EQ(resolved.value().toMap(), (QVariantMap{{QStringLiteral("path"), canonicalBook}, {QStringLiteral("isStale"), false}}));
    EXPECT_TRUE(handler.accessingPaths().isEmpty()) << "resolving starts no access";

    const MethodReply started = withBookmark(QStringLiteral("startAccessFromBookmark"), created.value());
    EXPECT_EQ(started.value().toMap(), (QVariantMap{{QStringLiteral("path"), canonicalBook},
                                                    {QStringLiteral("isStale"), false},
                                                    {QStringLiteral("accessGranted"), true}}));
    EXPECT_EQ(handler.accessingPaths(), QSet<QString>{canonicalBook});
}

TEST_F(BookmarkChannelTest, BookmarkBecomesStaleWhenItsPathIsNoLongerCanonical)
{
    const QString bookmark = withPath(QStringLiteral("createBookmark"), music).value().toString();
    const QString moved = music + QStringLiteral("-moved");
    ASSERT_TRUE(QDir().rename(music, moved));
    // The old path still leads to the folder, but now through a link. The bookmark therefore
    // resolves to the moved location and is reported stale, yet access is granted.
    ASSERT_TRUE(QFile::link(moved, music));

    const QVariantMap started = withBookmark(QStringLiteral("startAccessFromBookmark"), bookmark).value().toMap();
    EXPECT_EQ(started.value(QStringLiteral("path")), QVariant(QDir(moved).canonicalPath()));
    EXPECT_EQ(started.value(QStringLiteral("isStale")), QVariant(true));
    EXPECT_EQ(started.value(QStringLiteral("accessGranted")), QVariant(true));
}

TEST_F(BookmarkChannelTest, CreateAndResolveFailures)
{
    const QString missing = QDir(root.path()).filePath(QStringLiteral("missing"));
    const MethodReply notCreated = withPath(QStringLiteral("createBookmark"), missing);
    EXPECT_EQ(notCreated.errorCode(), QStringLiteral("BOOKMARK_CREATE_FAILED"));
    EXPECT_TRUE(notCreated.errorMessage().startsWith(QStringLiteral("无法创建 bookmark: ")));
    // A longer message than the prefix alone means that a reason follows it.
    EXPECT_GT(notCreated.errorMessage().size(), QStringLiteral("无法创建 bookmark: ").size());
    EXPECT_EQ(notCreated.errorDetails(), QVariant(missing));
    // The part before the NUL is an existing folder. Cutting the text there, as a C string would
    // be, would make this succeed.
    EXPECT_EQ(withPath(QStringLiteral("createBookmark"), music + QChar(u'\0') + QStringLiteral("x")).errorCode(),
              QStringLiteral("BOOKMARK_CREATE_FAILED"));

    // The bookmark is made while the folder exists, so it is well formed and fails only because
    // its path has gone.
    const QString gone = withPath(QStringLiteral("createBookmark"), music + QStringLiteral("/book")).value().toString();
    ASSERT_TRUE(QDir(music + QStringLiteral("/book")).removeRecursively());
    struct Case {
        QVariant bookmark;
        const char* resolveCode;
        const char* accessCode;
    };
    // The first four are refused by a strict base64 check: a length that is no multiple of four,
    // an embedded newline, dropped padding, and the URL-safe characters "-" and "_". The remaining
    // ones pass that check and fail at resolving, where each method reports its own code.
    const Case cases[] = {
        {QStringLiteral("abc"), "INVALID_BOOKMARK", "INVALID_BOOKMARK"},
        {QStringLiteral("aGVs\nbG8="), "INVALID_BOOKMARK", "INVALID_BOOKMARK"},
        {QStringLiteral("aGVsbG8"), "INVALID_BOOKMARK", "INVALID_BOOKMARK"},
        {QStringLiteral("a-b_"), "INVALID_BOOKMARK", "INVALID_BOOKMARK"},
        {QStringLiteral("aGVsbG8="), "BOOKMARK_RESOLVE_FAILED", "BOOKMARK_ACCESS_FAILED"},
        {QString(), "BOOKMARK_RESOLVE_FAILED", "BOOKMARK_ACCESS_FAILED"},
        {gone, "BOOKMARK_RESOLVE_FAILED", "BOOKMARK_ACCESS_FAILED"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bookmark.toString().toStdString());
        const MethodReply resolved = withBookmark(QStringLiteral("resolveBookmark"), c.bookmark);
        const MethodReply accessed = withBookmark(QStringLiteral("startAccessFromBookmark"), c.bookmark);
        EXPECT_EQ(resolved.errorCode(), QLatin1String(c.resolveCode));
        EXPECT_EQ(accessed.errorCode(), QLatin1String(c.accessCode));
        // A malformed bookmark gives a fixed message; a failed resolve gives a prefix that differs
        // between the two methods.
        if (resolved.errorCode() == QLatin1String("INVALID_BOOKMARK")) {
            EXPECT_EQ(resolved.errorMessage(), QStringLiteral("bookmark 数据无效"));
        } else {
            EXPECT_TRUE(resolved.errorMessage().startsWith(QStringLiteral("无法解析 bookmark: ")));
            EXPECT_TRUE(accessed.errorMessage().startsWith(QStringLiteral("无法从 bookmark 开始访问: ")));
        }
        EXPECT_TRUE(accessed.errorDetails().isNull());
    }
    EXPECT_TRUE(handler.accessingPaths().isEmpty());
}

TEST_F(BookmarkChannelTest, AccessIsHeldOncePerExactPathUntilStopped)
{
    EXPECT_EQ(withPath(QStringLiteral("startAccess"), music).value(), QVariant(true));
    // The second start succeeds but adds no entry and no count, which is why the single stopAccess
    // below is enough to release the path.
    EXPECT_EQ(withPath(QStringLiteral("startAccess"), music).value(), QVariant(true));
    EXPECT_EQ(handler.accessingPaths(), QSet<QString>{music});

    // While held, the table answers; for any other text the readability test does.
    ASSERT_TRUE(QDir(music).removeRecursively());
    EXPECT_EQ(withPath(QStringLiteral("isPathAccessible"), music).value(), QVariant(true));
    // The trailing slash makes this a different text from the held one, so the file system is
    // asked, and the folder is gone.
    EXPECT_EQ(withPath(QStringLiteral("isPathAccessible"), music + QStringLiteral("/")).value(), QVariant(false));
    EXPECT_EQ(withPath(QStringLiteral("isPathAccessible"), music + QStringLiteral("/book")).value(), QVariant(false));
    // No access was started for the root, so true here shows that a readable path counts as
    // accessible without being held.
    EXPECT_EQ(withPath(QStringLiteral("isPathAccessible"), root.path()).value(), QVariant(true));

    EXPECT_TRUE(withPath(QStringLiteral("stopAccess"), music).value().isNull());
    EXPECT_TRUE(handler.accessingPaths().isEmpty());
    EXPECT_EQ(withPath(QStringLiteral("isPathAccessible"), music).value(), QVariant(false));
    EXPECT_TRUE(withPath(QStringLiteral("stopAccess"), music).isSuccess()) << "stopping twice is no error";
}

TEST_F(BookmarkChannelTest, AccessIsRefusedForPathsThatCannotBeRead)
{
    // Refusal is a plain false, not an error reply. The last path has an existing folder before
    // its NUL, so it would be granted if the text were cut there.
    const QString cases[] = {QDir(root.path()).filePath(QStringLiteral("missing")), QString(),
                             music + QChar(u'\0') + QStringLiteral("/x")};
    for (const QString& path : cases) {
        EXPECT_EQ(withPath(QStringLiteral("startAccess"), path).value(), QVariant(false));
    }
    // Root can read a file whatever its permission bits say, so the locked file proves something
    // only for other users.
    if (::geteuid() != 0) {
        const QString locked = QDir(root.path()).filePath(QStringLiteral("locked"));
        QFile file(locked);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.setPermissions(QFileDevice::WriteOwner);
        EXPECT_EQ(withPath(QStringLiteral("startAccess"), locked).value(), QVariant(false));
    }
    EXPECT_TRUE(handler.accessingPaths().isEmpty());
}

TEST_F(BookmarkChannelTest, BookmarkOfAHeldPathIsGrantedWithoutASecondEntry)
{
    const QString canonical = QDir(music).canonicalPath();
    // The canonical text is held because a bookmark resolves to the canonical path; holding
    // another spelling could leave two entries for one folder.
    ASSERT_EQ(withPath(QStringLiteral("startAccess"), canonical).value(), QVariant(true));
    const QString bookmark = withPath(QStringLiteral("createBookmark"), music).value().toString();
    ASSERT_TRUE(QDir(music).removeRecursively());
    // The folder must exist again, or the bookmark would fail to resolve before the set is
    // consulted.
    ASSERT_TRUE(QDir().mkpath(music)) << "the path resolves again, the table still answers first";
    const QVariantMap started = withBookmark(QStringLiteral("startAccessFromBookmark"), bookmark).value().toMap();
    EXPECT_EQ(started.value(QStringLiteral("accessGranted")), QVariant(true));
    EXPECT_EQ(handler.accessingPaths().size(), 1);
}

TEST_F(BookmarkChannelTest, StopAccessAllReleasesEverything)
{
    withPath(QStringLiteral("startAccess"), music);
    withPath(QStringLiteral("startAccess"), root.path());
    ASSERT_EQ(handler.accessingPaths().size(), 2);
    EXPECT_TRUE(call(QStringLiteral("stopAccessAll")).value().isNull());
    EXPECT_TRUE(handler.accessingPaths().isEmpty());
    // Releasing with nothing held is a success, as it is for stopAccess.
    EXPECT_TRUE(call(QStringLiteral("stopAccessAll")).isSuccess());
}

TEST_F(BookmarkChannelTest, ChannelOfAHandlerThatIsGoneAnswersNotImplemented)
{
    // Registers a second handler on the fixture's registry and destroys it, while the channel
    // entry stays behind. The music folder is readable, so a live handler would have answered
    // true; notImplemented shows that the call reached none.
    auto shortLived = std::make_unique<SecurityScopedBookmarkHandler>();
    shortLived->registerWith(registry);
    shortLived.reset();
    EXPECT_TRUE(withPath(QStringLiteral("startAccess"), music).isNotImplemented());
}

}  // namespace
}  // namespace tolvane
