/*
 * Works on the path's text alone, so symbolic links are not followed. joinPosix and dirnamePosix
 * leave "." and ".." as they find them; normalisePosix is the one that resolves them.
 */
#include "core/utils/posix_path.h"

#include <QStringList>

namespace tolvane {

QString normalisePosix(const QString& path)
{
    const bool absolute = path.startsWith(QLatin1Char('/'));
    QStringList parts;
    for (const QString& part : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (part == QLatin1String(".")) {
            continue;
        }
        if (part == QLatin1String("..")) {
            // ".." cancels the name kept before it. With none left, an absolute path drops it and
            // a relative one keeps it: "/a/../../b" gives "/b", "a/../../b" gives "../b".
            if (!parts.isEmpty() && parts.last() != QLatin1String("..")) {
                parts.removeLast();
            } else if (!absolute) {
                parts.append(part);
            }
            continue;
        }
        parts.append(part);
    }
    const QString joined = parts.join(QLatin1Char('/'));
    if (absolute) {
        return QLatin1Char('/') + joined;
    }
    return joined.isEmpty() ? QStringLiteral(".") : joined;
}

QString joinPosix(const QString& base, std::initializer_list<QString> names)
{
    QString result = base;
    for (const QString& name : names) {
        if (name.startsWith(QLatin1Char('/'))) {
            result = name;
        } else if (result.isEmpty() || result.endsWith(QLatin1Char('/'))) {
            // An empty base takes the name without a slash, so the result stays relative.
            result += name;
        } else {
            result += QLatin1Char('/') + name;
        }
    }
    return result;
}

QString dirnamePosix(const QString& path)
{
    QString trimmed = path;
    // Trailing slashes go first, so "/a/b/" gives "/a"; a lone "/" is kept.
    while (trimmed.size() > 1 && trimmed.endsWith(QLatin1Char('/'))) {
        trimmed.chop(1);
    }
    const qsizetype slash = trimmed.lastIndexOf(QLatin1Char('/'));
    if (slash < 0) {
        return QStringLiteral(".");
    }
    return slash == 0 ? QStringLiteral("/") : trimmed.left(slash);
}

}  // namespace tolvane
