#pragma once

// Where a run artifact lives. The paths in the record are chosen by the model and are shown only;
// the app opens an artifact or its folder only through the canonical path that resolving its
// access returned (RunGrpcService::resolveRunArtifactAccess), never through a recorded path.

#include "brivanta/facade/llm/runs.pb.h"

#include <QString>

namespace tolvane {

namespace llm = brivanta::facade::llm;

struct RunArtifactLocation {
    QString filePath;   // canonical
    QString directory;  // the file's directory

    friend bool operator==(const RunArtifactLocation&, const RunArtifactLocation&) = default;
};

namespace RunArtifactPaths {

// The first non-empty of the absolute, draft absolute, relative and draft relative paths.
QString recordedPath(const llm::RunArtifact& artifact);
// The location of a resolved canonical file path.
RunArtifactLocation locationOf(const QString& canonicalFilePath);

} // namespace RunArtifactPaths

} // namespace tolvane
