/*
 * Answers the bookmark channel's calls: handle() looks the method name up in a table and runs the
 * matching member, which sends one reply through the result. Two helpers read the arguments and
 * answer bad input themselves, so a member that gets nothing back from them just returns.
 * Bookmarks travel as Base64 text, encoded by createBookmark() and decoded again before resolving.
 * The set of held paths is the shared state: starting access adds a path, stopping removes it, and
 * isPathAccessible() reads it without changing it.
 */
#include "runner/channels/security_scoped_bookmark_handler.h"

#include "core/platform/method_channel_registry.h"
#include "core/platform/platform_channels.h"
#include "runner/channels/bookmark_data.h"
#include "runner/channels/readable_path.h"
#include "runner/channels/strict_base64.h"

#include <QPointer>
#include <QVariantMap>

#include <optional>

namespace tolvane {
namespace {

const QString kPathKey = QStringLiteral("path");
const QString kBookmarkKey = QStringLiteral("bookmark");

// When this returns nothing the error has already been sent, so the caller must return without
// answering again.
std::optional<QString> requiredPath(const MethodCall& call, const MethodResult& result)
{
    auto path = call.stringArgument(kPathKey);
    if (!path) {
        result.error(QStringLiteral("INVALID_ARGS"), QStringLiteral("path required"));
    }
    return path;
}

// How a method reports a bookmark that decodes but does not resolve.
struct ResolveFailure {
    const char* code;
    const char16_t* messagePrefix;
};

constexpr ResolveFailure kResolveFailed{"BOOKMARK_RESOLVE_FAILED", u"无法解析 bookmark: "};
constexpr ResolveFailure kAccessFailed{"BOOKMARK_ACCESS_FAILED", u"无法从 bookmark 开始访问: "};

// The path behind the "bookmark" argument, or nothing after the error was answered.
std::optional<BookmarkData::Resolved> resolvedBookmark(const MethodCall& call, const MethodResult& result,
                                                       const ResolveFailure& failure)
{
    const auto text = call.stringArgument(kBookmarkKey);
    if (!text) {
        result.error(QStringLiteral("INVALID_ARGS"), QStringLiteral("bookmark required"));
        return std::nullopt;
    }
    const auto bytes = decodeStrictBase64(*text);
    if (!bytes) {
        result.error(QStringLiteral("INVALID_BOOKMARK"), QStringLiteral("bookmark 数据无效"));
        return std::nullopt;
    }
    // The variant holds either a description of the failure or the resolved bookmark; handling the
    // description first keeps the std::get below from throwing.
    auto resolved = BookmarkData::resolve(*bytes);
    if (const auto* description = std::get_if<QString>(&resolved)) {
        result.error(QLatin1String(failure.code), QString::fromUtf16(failure.messagePrefix) + *description);
        return std::nullopt;
    }
    return std::get<BookmarkData::Resolved>(std::move(resolved));
}

}  // namespace

SecurityScopedBookmarkHandler::SecurityScopedBookmarkHandler(QObject* parent)
    : QObject(parent)
{
}

void SecurityScopedBookmarkHandler::registerWith(MethodChannelRegistry& registry)
{
    // QPointer turns null once the handler is destroyed, so a call that arrives later is answered
    // as not implemented instead of reaching a dead object.
    registry.setMethodCallHandler(
        kSecurityScopedBookmarkChannel,
        [handler = QPointer(this)](const MethodCall& call, const MethodResult& result) {
            if (handler) {
                handler->handle(call, result);
            } else {
                result.notImplemented();
            }
        });
}

void SecurityScopedBookmarkHandler::handle(const MethodCall& call, const MethodResult& result)
{
    using Method = void (SecurityScopedBookmarkHandler::*)(const MethodCall&, const MethodResult&);
    static const QHash<QString, Method> kMethods = {
        {QStringLiteral("createBookmark"), &SecurityScopedBookmarkHandler::createBookmark},
        {QStringLiteral("resolveBookmark"), &SecurityScopedBookmarkHandler::resolveBookmark},
        {QStringLiteral("startAccess"), &SecurityScopedBookmarkHandler::startAccess},
        {QStringLiteral("stopAccess"), &SecurityScopedBookmarkHandler::stopAccess},
        {QStringLiteral("startAccessFromBookmark"), &SecurityScopedBookmarkHandler::startAccessFromBookmark},
        {QStringLiteral("isPathAccessible"), &SecurityScopedBookmarkHandler::isPathAccessible},
    };
    // stopAccessAll() takes no arguments and sends no reply, so it does not fit the table's
    // signature and is answered here.
    if (call.method == QLatin1String("stopAccessAll")) {
        stopAccessAll();
        result.success();
        return;
    }
    // value() gives a null member pointer for a name that is not in the table.
    const Method method = kMethods.value(call.method);
    if (!method) {
        result.notImplemented();
        return;
    }
    (this->*method)(call, result);
}

void SecurityScopedBookmarkHandler::stopAccessAll()
{
    m_accessingPaths.clear();
}

void SecurityScopedBookmarkHandler::createBookmark(const MethodCall& call, const MethodResult& result)
{
    const auto path = requiredPath(call, result);
    if (!path) {
        return;
    }
    const auto bookmark = BookmarkData::create(*path);
    if (const auto* description = std::get_if<QString>(&bookmark)) {
        result.error(QStringLiteral("BOOKMARK_CREATE_FAILED"),
                     QStringLiteral("无法创建 bookmark: ") + *description, *path);
        return;
    }
    // toBase64() pads and uses the standard alphabet by default, the form decodeStrictBase64()
    // requires when the text comes back.
    result.success(QString::fromLatin1(std::get<QByteArray>(bookmark).toBase64()));
}

void SecurityScopedBookmarkHandler::resolveBookmark(const MethodCall& call, const MethodResult& result)
{
    if (const auto bookmark = resolvedBookmark(call, result, kResolveFailed)) {
        result.success(QVariantMap{{kPathKey, bookmark->path}, {QStringLiteral("isStale"), bookmark->isStale}});
    }
}

void SecurityScopedBookmarkHandler::startAccess(const MethodCall& call, const MethodResult& result)
{
    if (const auto path = requiredPath(call, result)) {
        // An unreadable path is a successful reply of false, not an error.
        result.success(startAccessToPath(*path));
    }
}

void SecurityScopedBookmarkHandler::stopAccess(const MethodCall& call, const MethodResult& result)
{
    if (const auto path = requiredPath(call, result)) {
        // The table is a set, not a count: one stop ends access however often the path was
        // started, and stopping an unknown path still succeeds.
        m_accessingPaths.remove(*path);
        result.success();
    }
}

void SecurityScopedBookmarkHandler::startAccessFromBookmark(const MethodCall& call,
                                                            const MethodResult& result)
{
    // The table is keyed by the resolved path, so stopAccess() needs the path from this reply. A
    // bookmark that resolves to an unreadable path still succeeds, with accessGranted false.
    if (const auto bookmark = resolvedBookmark(call, result, kAccessFailed)) {
        result.success(QVariantMap{
            {kPathKey, bookmark->path},
            {QStringLiteral("isStale"), bookmark->isStale},
            {QStringLiteral("accessGranted"), startAccessToPath(bookmark->path)},
        });
    }
}

void SecurityScopedBookmarkHandler::isPathAccessible(const MethodCall& call, const MethodResult& result)
{
    // requiredPath() is not used here because a missing path answers false rather than
    // INVALID_ARGS.
    const auto path = call.stringArgument(kPathKey);
    if (!path) {
        result.success(false);
        return;
    }
    // A held path is true without a new readability check; for others the check decides.
    result.success(m_accessingPaths.contains(*path) || isReadablePath(*path));
}

bool SecurityScopedBookmarkHandler::startAccessToPath(const QString& path)
{
    if (m_accessingPaths.contains(path)) {
        return true;
    }
    if (!isReadablePath(path)) {
        return false;
    }
    m_accessingPaths.insert(path);
    return true;
}

}  // namespace tolvane
