/*
 * Runs the file actions of a tile as coroutines that share one first step: resolve() asks the run
 * service for a local path and gives an empty string on failure. Each action stops on that empty
 * string, so no caller has to handle an exception from the lookup.
 */
#include "features/conversation_tools/project_files/project_file_actions.h"

#include "features/conversation_tools/preview/document_artifact_preview_page.h"

#include "features/llm/data/runs/run_grpc_service.h"

#include "core/file/utils/file_utils_service.h"
#include "core/log/tagged_logger.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>

namespace tolvane {

namespace llm = brivanta::facade::llm;

namespace {

const TaggedLogger& logger()
{
    static const TaggedLogger log(QStringLiteral("ProjectFiles"));
    return log;
}

} // namespace

// The two services are kept as references and must outlive this object, which in turn must outlive
// its running coroutines.
ProjectFileActions::ProjectFileActions(const RunGrpcService& runs, FileUtilsService& files, PreviewOpener openPreview,
    UrlLauncher launchUrl)
    : runs_(runs)
    , files_(files)
    , openPreview_(std::move(openPreview))
    , launchUrl_(launchUrl ? std::move(launchUrl) : UrlLauncher([](const QUrl& url) { return QDesktopServices::openUrl(url); }))
{
}

// The id is taken by value because a reference could dangle once the coroutine is suspended; the
// actions take their artifact by value for the same reason.
QCoro::Task<QString> ProjectFileActions::resolve(QString artifactId, bool containingFolder) const
{
    if (artifactId.isEmpty())
        co_return QString();
    try {
        auto resolving = runs_.resolveRunArtifactAccess(artifactId.toStdString(),
            containingFolder ? llm::RUN_ARTIFACT_ACCESS_TARGET_CONTAINING_DIRECTORY : llm::RUN_ARTIFACT_ACCESS_TARGET_FILE);
        const QString path = co_await resolving;
        co_return path;
    } catch (...) {
        logger().w(QStringLiteral("无法解析运行产物的本地路径"), {.error = LogError(std::current_exception())});
    }
    co_return QString();
}

QCoro::Task<void> ProjectFileActions::open(ArtifactInfo artifact) const
{
    auto resolving = resolve(artifact.artifactId, false);
    const QString path = co_await resolving;
    if (path.isEmpty())
        co_return;
    // The preview check and the preview itself see the resolved path, not the recorded one.
    const ArtifactInfo resolved = artifact.withResolvedPath(path);
    // With no preview opener set, even a previewable file goes on to the system.
    if (DocumentArtifactPreviewPage::canPreview(resolved) && openPreview_) {
        openPreview_(resolved);
        co_return;
    }
    auto opening = files_.openFile(path);
    if (!co_await opening)
        launchUrl_(QUrl::fromLocalFile(path));
}

QCoro::Task<void> ProjectFileActions::openDirectory(ArtifactInfo artifact) const
{
    auto resolving = resolve(artifact.artifactId, true);
    const QString folder = co_await resolving;
    if (folder.isEmpty())
        co_return;
    auto opening = files_.openDirectory(folder);
    co_await opening;
}

QCoro::Task<void> ProjectFileActions::reveal(ArtifactInfo artifact) const
{
    auto resolving = resolve(artifact.artifactId, false);
    const QString path = co_await resolving;
    if (path.isEmpty())
        co_return;
    auto revealing = files_.revealInExplorer(path);
    co_await revealing;
}

QCoro::Task<void> ProjectFileActions::copyPath(ArtifactInfo artifact) const
{
    auto resolving = resolve(artifact.artifactId, false);
    const QString path = co_await resolving;
    // A failed lookup leaves the clipboard's present content alone.
    if (!path.isEmpty())
        QGuiApplication::clipboard()->setText(path);
}

} // namespace tolvane
