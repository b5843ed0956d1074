/*
 * Picks the path and folder an artifact opens by, and makes copies that point to a resolved file.
 */
#include "features/chat/domain/artifact_info.h"

namespace tolvane {

QString ArtifactInfo::openPath() const
{
    for (const QString* candidate : {&absPath, &draftAbsPath, &path})
        if (!candidate->isEmpty())
            return *candidate;
    // The last resort, which may itself be empty; callers then get "".
    return draftPath;
}

QString ArtifactInfo::openDirPath() const
{
    return dirAbsPath.isEmpty() ? dirname(openPath()) : dirAbsPath;
}

ArtifactInfo ArtifactInfo::withResolvedPath(const QString& resolvedAbsPath) const
{
    ArtifactInfo resolved = *this;
    resolved.absPath = resolvedAbsPath;
    resolved.dirAbsPath = dirname(resolvedAbsPath);
    // The relative path and draftPath stay, but openPath() prefers the new absolute path to both.
    resolved.draftAbsPath.clear();
    resolved.exists = true;
    return resolved;
}

QString ArtifactInfo::dirname(const QString& path)
{
    QString forward = path;
    forward.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const auto slash = forward.lastIndexOf(QLatin1Char('/'));
    // "C:\docs\a.md" gives "C:/docs"; the result keeps forward slashes.
    return slash > 0 ? forward.left(slash) : QString();
}

} // namespace tolvane
