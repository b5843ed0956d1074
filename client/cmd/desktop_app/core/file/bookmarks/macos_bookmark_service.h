#pragma once

// Keeps access to folders the user chose across restarts: a bookmark of each chosen path is kept
// in config/ui/macos_bookmarks.json, and before file work ensureAccess() restores access from the
// bookmark of the nearest enclosing folder (or tries plain access when there is none) through the
// host's bookmark channel. Neither public method throws.
//
//   MacosBookmarkService bookmarks(MethodChannel(registry, kSecurityScopedBookmarkChannel));
//   co_await bookmarks.createAndSave(chosenFolder);
//   if (!co_await bookmarks.ensureAccess(outputFile)) ...

#include "core/file/bookmarks/bookmark_store.h"
#include "core/platform/method_channel.h"

#include <QCoro/QCoroTask>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>

namespace tolvane {

class MacosBookmarkService {
public:
    using ConfigDirectory = std::function<std::optional<QString>()>;

    // `configDir` defaults to AppDir::configDir.
    explicit MacosBookmarkService(MethodChannel channel, ConfigDirectory configDir = {});

    QCoro::Task<bool> ensureAccess(QString path);
    QCoro::Task<void> createAndSave(QString path);

    // True when `path` is `base` or lies inside it; both must be absolute.
    static bool covers(const QString& base, const QString& path);

private:
    QCoro::Task<bool> startFromBookmark(QString bookmark, QString path);
    QCoro::Task<bool> startDirectAccess(QString path);
    bool isPathCovered(const QString& path) const;
    std::optional<QString> findBookmarkForPath(const QString& path) const;
    void loadCache();
    void updateCache(const QString& path, const QString& bookmark);
    BookmarkStore store() const;

    MethodChannel m_channel;
    ConfigDirectory m_configDir;
    QSet<QString> m_accessedPaths;
    BookmarkEntries m_cache;
    bool m_loaded = false;
};

}  // namespace tolvane
