#pragma once

// What the project files panel does with one artifact. Every action first resolves the
// artifact through the node agent, which answers its canonical local path (or its folder's);
// the path recorded in the artifact is never opened. A failed resolution ends the action
// silently (it is logged).
//
//   ProjectFileActions actions(RunGrpcService::instance(), FileUtilsService::instance(), pushPreview);
//   actions.open(artifact);   // previews text-like files, opens the rest with the system

#include "features/chat/domain/artifact_info.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QUrl>

#include <functional>

namespace tolvane {

class FileUtilsService;
class RunGrpcService;

class ProjectFileActions {
public:
    using PreviewOpener = std::function<void(const ArtifactInfo&)>;
    using UrlLauncher = std::function<bool(const QUrl&)>;

    // `launchUrl` is the second attempt when the system cannot open a file (the platform's URL
    // opener when none is given).
    ProjectFileActions(const RunGrpcService& runs, FileUtilsService& files, PreviewOpener openPreview,
        UrlLauncher launchUrl = {});

    // Nothing without an artifact id. A previewable file goes to the preview with its resolved
    // path; any other is opened by the system, then as a file URL when that fails.
    QCoro::Task<void> open(ArtifactInfo artifact) const;
    QCoro::Task<void> openDirectory(ArtifactInfo artifact) const;
    QCoro::Task<void> reveal(ArtifactInfo artifact) const;
    QCoro::Task<void> copyPath(ArtifactInfo artifact) const;

private:
    // The canonical path of the file, or of its folder; nothing when it cannot be resolved.
    QCoro::Task<QString> resolve(QString artifactId, bool containingFolder) const;

    const RunGrpcService& runs_;
    FileUtilsService& files_;
    PreviewOpener openPreview_;
    UrlLauncher launchUrl_;
};

} // namespace tolvane
