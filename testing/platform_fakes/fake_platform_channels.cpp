/*
 * Scripts four fake channels with the answers of an ordinary host. The constructor registers the
 * channels, then gives each method a fixed reply or a function from the helpers here. Bookmarks
 * need no table: the path is encoded in the bookmark itself, so what createBookmark returns can be
 * decoded by startAccessFromBookmark, even on another instance.
 */
#include "testing/platform_fakes/fake_platform_channels.h"

#include "core/platform/platform_channels.h"

#include <QDir>
#include <QVariantList>
#include <QVariantMap>

namespace tolvane::testing {
namespace {

const QByteArray kBookmarkPrefix = QByteArrayLiteral("fake-bookmark:");

MethodReply resolvePaths(const QString& root, const QVariant& arguments)
{
    // toString() would turn a number into text too, so the type is checked first; anything but a
    // string counts as an empty identity.
    const QString identity = arguments.typeId() == QMetaType::QString ? arguments.toString() : QString();
    if (identity != kFullEditionIdentity && identity != kLiteEditionIdentity) {
        return MethodReply::error(QStringLiteral("invalid_identity"), QStringLiteral("无效的应用身份"));
    }
    QVariantList paths;
    // The reply is a plain list, so a folder is known by its position alone: with root "/r" and
    // identity "x", the first entry is "/r/x/config" and the fifth "/r/x/runtime".
    for (const char* folder : {"config", "data", "state", "cache", "runtime"}) {
        paths.append(QDir(root).filePath(identity + QLatin1Char('/') + QLatin1String(folder)));
    }
    return MethodReply::success(paths);
}

QString stringEntry(const QVariant& arguments, const char* key)
{
    // Arguments that are no map, or lack the key, give an empty string, so callers treat missing
    // and empty alike.
    return arguments.toMap().value(QLatin1String(key)).toString();
}

MethodReply missingArgument(const char* key)
{
    return MethodReply::error(QStringLiteral("INVALID_ARGS"), QLatin1String(key) + QStringLiteral(" required"));
}

MethodReply bookmarkOfPath(const QVariant& arguments)
{
    const QString path = stringEntry(arguments, "path");
    if (path.isEmpty()) {
        return missingArgument("path");
    }
    // UTF-8 keeps non-Latin paths intact, and Base64 is pure ASCII, so fromLatin1 loses nothing.
    // For "/a" the encoded bytes are "fake-bookmark:/a".
    return MethodReply::success(QString::fromLatin1((kBookmarkPrefix + path.toUtf8()).toBase64()));
}

MethodReply accessFromBookmark(const QVariant& arguments)
{
    const QString bookmark = stringEntry(arguments, "bookmark");
    if (bookmark.isEmpty()) {
        return missingArgument("bookmark");
    }
    // fromBase64 skips invalid characters by default instead of failing, so the prefix check is
    // what rejects foreign text.
    const QByteArray bytes = QByteArray::fromBase64(bookmark.toLatin1());
    if (!bytes.startsWith(kBookmarkPrefix)) {
        return MethodReply::error(QStringLiteral("INVALID_BOOKMARK"), QStringLiteral("bookmark 数据无效"));
    }
    // Dropping the 14 bytes of the prefix turns "fake-bookmark:/a" back into "/a".
    return MethodReply::success(QVariantMap{
        {QStringLiteral("path"), QString::fromUtf8(bytes.mid(kBookmarkPrefix.size()))},
        {QStringLiteral("isStale"), false},
        {QStringLiteral("accessGranted"), true},
    });
}

QVariantMap defaultVoices()
{
    const QVariantMap voice{
        {QStringLiteral("identifier"), QStringLiteral("__system_default__")},
        {QStringLiteral("name"), QStringLiteral("System Default")},
        {QStringLiteral("locale"), QStringLiteral("en-gb")},
        {QStringLiteral("isDefault"), true},
    };
    return {
        {QStringLiteral("available"), true},
        {QStringLiteral("voices"), QVariantList{voice}},
        {QStringLiteral("platform"), QStringLiteral("linux")},
    };
}

}  // namespace

FakePlatformChannels::FakePlatformChannels(MethodChannelRegistry& registry, const QString& root)
    : paths(registry, kPlatformPathsChannel)
    , bookmarks(registry, kSecurityScopedBookmarkChannel)
    , clipboardImage(registry, kClipboardImageChannel)
    , systemTts(registry, kSystemTtsChannel)
{
    // `root` is captured by value, because the responder runs long after the constructor's
    // reference parameter is gone.
    paths.respond(QStringLiteral("resolve"), [root](const QVariant& arguments) { return resolvePaths(root, arguments); });

    bookmarks.respond(QStringLiteral("createBookmark"), bookmarkOfPath);
    bookmarks.respond(QStringLiteral("startAccessFromBookmark"), accessFromBookmark);
    // Fixed replies ignore their arguments: access succeeds even for an empty path, unlike the two
    // scripted methods above.
    bookmarks.reply(QStringLiteral("startAccess"), MethodReply::success(true));
    bookmarks.reply(QStringLiteral("isPathAccessible"), MethodReply::success(true));
    bookmarks.reply(QStringLiteral("stopAccess"), MethodReply::success());
    bookmarks.reply(QStringLiteral("stopAccessAll"), MethodReply::success());

    clipboardImage.reply(QStringLiteral("readImage"), MethodReply::success());

    systemTts.reply(QStringLiteral("inspect"), MethodReply::success(defaultVoices()));
    // There is no missingArgument check here: a request without "outputPath" still succeeds, with
    // an empty string.
    systemTts.respond(QStringLiteral("synthesizeToFile"), [](const QVariant& arguments) {
        return MethodReply::success(stringEntry(arguments, "outputPath"));
    });
}

}  // namespace tolvane::testing
