#pragma once

#include "core/platform/method_call.h"
#include "core/platform/method_result.h"

#include <QObject>
#include <QSet>
#include <QString>

namespace tolvane {

class MethodChannelRegistry;

// Creates and resolves bookmarks and keeps the table of paths whose access was started, so that
// all of it is released when the application quits. On Linux access is granted when the path is
// readable by this process; the table is what "held" means.
class SecurityScopedBookmarkHandler : public QObject {
    Q_OBJECT

public:
    explicit SecurityScopedBookmarkHandler(QObject* parent = nullptr);

    // Opens the bookmark channel; the channel refers to this object without owning it.
    void registerWith(MethodChannelRegistry& registry);
    void handle(const MethodCall& call, const MethodResult& result);

    void stopAccessAll();
    // Paths whose access is held, keyed exactly as they were started.
    const QSet<QString>& accessingPaths() const { return m_accessingPaths; }

private:
    void createBookmark(const MethodCall& call, const MethodResult& result);
    void resolveBookmark(const MethodCall& call, const MethodResult& result);
    void startAccess(const MethodCall& call, const MethodResult& result);
    void stopAccess(const MethodCall& call, const MethodResult& result);
    void startAccessFromBookmark(const MethodCall& call, const MethodResult& result);
    void isPathAccessible(const MethodCall& call, const MethodResult& result);

    bool startAccessToPath(const QString& path);

    QSet<QString> m_accessingPaths;
};

}  // namespace tolvane
