/*
 * Chooses the path text shown for a run artifact and pairs a resolved canonical file path with its
 * folder.
 */
#include "features/llm/data/runs/run_artifact_paths.h"

#include <QFileInfo>

namespace tolvane {

namespace RunArtifactPaths {

QString recordedPath(const llm::RunArtifact& artifact)
{
    for (const std::string* path : {&artifact.abs_path(), &artifact.draft_abs_path(), &artifact.path(),
             &artifact.draft_path()}) {
        if (!path->empty())
            return QString::fromStdString(*path);
    }
    return QString();
}

RunArtifactLocation locationOf(const QString& canonicalFilePath)
{
    // The folder comes from the path text: "/a/b.txt" gives "/a".
    return {canonicalFilePath, QFileInfo(canonicalFilePath).absolutePath()};
}

} // namespace RunArtifactPaths

} // namespace tolvane
