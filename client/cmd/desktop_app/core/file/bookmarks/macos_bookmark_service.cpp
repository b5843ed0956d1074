/*
 * Obtains access to paths from the host and remembers in memory what was granted. A request is
 * answered from the granted paths if one covers it, else through the best matching bookmark, else
 * by asking for the path directly. Bookmarks come from a cache that is filled from the store on
 * first need and replaced by the full content after a save. A stale bookmark is renewed on the
 * way, which leads back into the save path.
 */
#include "core/file/bookmarks/macos_bookmark_service.h"

#include "core/async/error_text.h"
#include "core/file/paths/app_dir.h"
#include "core/file/platform_reply.h"
#include "core/log/tagged_logger.h"
#include "core/utils/app_errors.h"
#include "core/utils/posix_path.h"

#include <QDir>
#include <QVariantMap>

namespace tolvane {

namespace {

const TaggedLogger& log()
{
    static const TaggedLogger logger(QStringLiteral("Bookmark"));
    return logger;
}

// The entry of a reply map as `Type`; missing counts as the default, another type is a failure.
template <typename Type>
Type replyEntry(const QVariantMap& reply, const char* key, QMetaType::Type type)
{
    const QVariant value = reply.value(QLatin1String(key));
    // A reply without "accessGranted" therefore reads as false, and one without "path" as an empty
    // text; both mean no access.
    if (!value.isValid() || value.isNull()) {
        return Type{};
    }
    // Compared exactly because QVariant would otherwise convert, for example the number 1 to true.
    if (value.typeId() != type) {
        throw FormatError(QStringLiteral("bookmark 回复格式无效"));
    }
    return value.value<Type>();
}

}  // namespace

// The function is stored, not called, so the service can be built before the directory is known;
// store() asks for it on every use.
MacosBookmarkService::MacosBookmarkService(MethodChannel channel, ConfigDirectory configDir)
    : m_channel(std::move(channel)), m_configDir(configDir ? std::move(configDir) : ConfigDirectory(AppDir::configDir))
{
}

bool MacosBookmarkService::covers(const QString& base, const QString& path)
{
    const QString normalisedBase = normalisePosix(base);
    const QString normalisedPath = normalisePosix(path);
    if (!normalisedBase.startsWith(QLatin1Char('/')) || !normalisedPath.startsWith(QLatin1Char('/'))) {
        return false;
    }
    // The root needs its own case: with the slash added below it would become "//", which "/a"
    // does not start with.
    if (normalisedBase == normalisedPath || normalisedBase == QLatin1String("/")) {
        return true;
    }
    // The added slash keeps siblings apart: "/a/b" covers "/a/b/c" but not "/a/bc".
    return normalisedPath.startsWith(normalisedBase + QLatin1Char('/'));
}

// Once a bookmark is found its result is final: a failure there does not lead to a direct attempt.
// The path is taken by value since the coroutine still needs it after suspending, when a caller's
// reference may be gone.
QCoro::Task<bool> MacosBookmarkService::ensureAccess(QString path)
{
    if (path.isEmpty() || isPathCovered(path)) {
        co_return true;
    }
    try {
        // Throws when the config directory is not known yet or the store is malformed; the answer
        // is then false without asking the host.
        loadCache();
    } catch (...) {
        log().d(QStringLiteral("读取授权失败: ") + describeError(std::current_exception()));
        co_return false;
    }
    const std::optional<QString> bookmark = findBookmarkForPath(path);
    if (!bookmark) {
        log().d(QStringLiteral("未找到 bookmark: ") + path + QStringLiteral("，尝试直接访问"));
        co_return co_await startDirectAccess(path);
    }
    co_return co_await startFromBookmark(*bookmark, path);
}

QCoro::Task<bool> MacosBookmarkService::startFromBookmark(QString bookmark, QString path)
{
    // Filled in only for a granted but stale bookmark. The renewal runs after the result is
    // settled, so its outcome does not change what is returned.
    std::optional<QString> renew;
    bool covered = false;
    try {
        const QVariantMap arguments{{QStringLiteral("bookmark"), bookmark}};
        const MethodReply reply = co_await m_channel.invoke(QStringLiteral("startAccessFromBookmark"), arguments);
        throwIfReplyFailed(reply, QStringLiteral("startAccessFromBookmark"), m_channel.name());
        if (!reply.value().isNull()) {
            if (reply.value().typeId() != QMetaType::QVariantMap) {
                throw FormatError(QStringLiteral("bookmark 回复格式无效"));
            }
            const QVariantMap answer = reply.value().toMap();
            const QString resolved = replyEntry<QString>(answer, "path", QMetaType::QString);
            const bool granted = replyEntry<bool>(answer, "accessGranted", QMetaType::Bool);
            const bool stale = replyEntry<bool>(answer, "isStale", QMetaType::Bool);
            if (granted && !resolved.isEmpty()) {
                // The path the host resolved is recorded, not the requested one, since a bookmark
                // can follow a moved folder. If the bookmark of /a/out resolves to /b/out, /b/out
                // counts as accessed, yet a request for /a/out/x still returns false.
                m_accessedPaths.insert(resolved);
                log().d(QStringLiteral("访问恢复: ") + resolved + QStringLiteral(" (stale=") +
                        (stale ? QStringLiteral("true") : QStringLiteral("false")) + QLatin1Char(')'));
                if (stale) {
                    renew = resolved;
                }
                covered = covers(resolved, path);
            }
        }
    } catch (...) {
        log().d(QStringLiteral("startFromBookmark 失败: ") + describeError(std::current_exception()));
        co_return false;
    }
    if (renew) {
        // Saved under the resolved path; if that differs from the old key, the old entry stays in
        // the store beside the new one.
        co_await createAndSave(*renew);
    }
    co_return covered;
}

QCoro::Task<bool> MacosBookmarkService::startDirectAccess(QString path)
{
    const QVariantMap arguments{{QStringLiteral("path"), path}};
    const MethodReply reply = co_await m_channel.invoke(QStringLiteral("startAccess"), arguments);
    // A failed reply or one that is not a bool counts as a refusal and is not logged here.
    const bool granted = reply.isSuccess() && reply.value().typeId() == QMetaType::Bool && reply.value().toBool();
    if (granted) {
        m_accessedPaths.insert(path);
    }
    co_return granted;
}

// Saves a bookmark but does not mark the path as accessed, so a later ensureAccess() may still
// have to ask the host. A reply that is empty or not text leaves the store unchanged.
QCoro::Task<void> MacosBookmarkService::createAndSave(QString path)
{
    if (path.isEmpty()) {
        co_return;
    }
    try {
        const QVariantMap arguments{{QStringLiteral("path"), path}};
        const MethodReply reply = co_await m_channel.invoke(QStringLiteral("createBookmark"), arguments);
        throwIfReplyFailed(reply, QStringLiteral("createBookmark"), m_channel.name());
        if (reply.value().typeId() == QMetaType::QString && !reply.value().toString().isEmpty()) {
            updateCache(path, reply.value().toString());
            log().d(QStringLiteral("已保存: ") + path);
        }
    } catch (...) {
        log().d(QStringLiteral("创建失败 (") + path + QStringLiteral("): ") + describeError(std::current_exception()));
    }
}

bool MacosBookmarkService::isPathCovered(const QString& path) const
{
    return std::any_of(m_accessedPaths.begin(), m_accessedPaths.end(),
                       [&path](const QString& accessed) { return covers(accessed, path); });
}

std::optional<QString> MacosBookmarkService::findBookmarkForPath(const QString& path) const
{
    std::optional<QPair<QString, QString>> best;
    // With entries for "/a" and "/a/b", a request for "/a/b/c" takes the second, whose key has 4
    // characters against 2.
    for (const auto& entry : m_cache) {
        // The longest covering path wins; on a tie the first in the store's order.
        if (covers(entry.first, path) && (!best || entry.first.size() > best->first.size())) {
            best = entry;
        }
    }
    return best ? std::optional(best->second) : std::nullopt;
}

void MacosBookmarkService::loadCache()
{
    // An empty store also counts as loaded. After that the file is not read again until a save, so
    // entries added by other processes stay unseen until then.
    if (!m_loaded) {
        m_cache = store().read();
        m_loaded = true;  // a failed read is tried again on the next call
    }
}

void MacosBookmarkService::updateCache(const QString& path, const QString& bookmark)
{
    // Sets m_loaded before the cache is replaced, so the next lookup does not read the file again;
    // write() does its own read under the lock.
    loadCache();
    // Synchronous on the UI thread, so the writes of this process never overlap; the file lock
    // orders them with other processes.
    m_cache = store().write(path, bookmark);
}

BookmarkStore MacosBookmarkService::store() const
{
    const std::optional<QString> config = m_configDir();
    if (!config) {
        throw StateError(QStringLiteral("应用目录尚未初始化"));
    }
    const QString folder = joinPosix(*config, {QStringLiteral("ui")});
    // Needed before the store is used, because a save creates its lock file and temporary folder
    // in here.
    QDir().mkpath(folder);
    return BookmarkStore(joinPosix(folder, {QStringLiteral("macos_bookmarks.json")}));
}

}  // namespace tolvane
