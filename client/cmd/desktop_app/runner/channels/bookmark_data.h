#pragma once

#include <QByteArray>
#include <QString>

#include <variant>

namespace tolvane {

// Linux has no security scope: a bookmark is the canonical absolute path of the chosen file or
// folder behind a format tag. Resolving finds the path again and calls the bookmark stale when
// that path is no longer canonical (a folder on the way became a link), so the caller renews it.
namespace BookmarkData {

struct Resolved {
    QString path;
    bool isStale = false;
};

// The bookmark of `path` (relative paths count from the working folder), or the system's
// description of why the path cannot be bookmarked.
std::variant<QByteArray, QString> create(const QString& path);

// The path a bookmark stands for, or the description of why it does not resolve.
std::variant<Resolved, QString> resolve(const QByteArray& bookmark);

}  // namespace BookmarkData

}  // namespace tolvane
