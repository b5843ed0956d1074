/*
 * Turns a tool call or an artifact into the glyph, title, subtitle and status of a plain tile.
 * Constructors and setters go through the same helpers, so a tile set to a later value reads like
 * one newly made for it.
 */
#include "features/run_workspace/presentation/tiles/run_workspace_entry_tiles.h"

#include "features/run_workspace/presentation/tiles/run_workspace_texts.h"

namespace tolvane {

namespace {

// Earlier texts win; when all are empty, the result is empty as well.
QString firstNonEmptyOf(std::initializer_list<QString> texts)
{
    for (const QString& text : texts) {
        if (!text.isEmpty())
            return text;
    }
    return {};
}

QString callTitle(const RunToolCall& call)
{
    return call.toolName.isEmpty() ? call.toolCallId : call.toolName;
}

// An artifact with only a draft path shows that path as both title and subtitle, since
// artifactPath falls back to it too.
QString artifactTitle(const ArtifactInfo& artifact)
{
    return firstNonEmptyOf({artifact.title, artifact.path, artifact.draftPath});
}

QString artifactPath(const ArtifactInfo& artifact)
{
    return firstNonEmptyOf({artifact.path, artifact.draftPath});
}

} // namespace

RunWorkspaceToolCallTile::RunWorkspaceToolCallTile(const RunToolCall& call, QWidget* parent)
    : RunWorkspaceTile(toolCallGlyph(call), callTitle(call), toolCallSubtitle(call), toolCallOutcomeLabel(call), {}, parent)
{
    setObjectName(QStringLiteral("run_workspace_tool_call"));
}

void RunWorkspaceToolCallTile::setCall(const RunToolCall& call)
{
    setGlyph(toolCallGlyph(call));
    setTitle(callTitle(call));
    setSubtitle(toolCallSubtitle(call));
    setStatus(toolCallOutcomeLabel(call));
}

RunWorkspaceArtifactTile::RunWorkspaceArtifactTile(const ArtifactInfo& artifact, QWidget* parent)
    : RunWorkspaceTile(QStringLiteral("insert_drive_file"), artifactTitle(artifact), artifactPath(artifact), artifact.kind, {}, parent)
{
    setObjectName(QStringLiteral("run_workspace_artifact"));
}

// The glyph is the same for all artifacts, so unlike setCall this leaves it alone.
void RunWorkspaceArtifactTile::setArtifact(const ArtifactInfo& artifact)
{
    setTitle(artifactTitle(artifact));
    setSubtitle(artifactPath(artifact));
    setStatus(artifact.kind);
}

} // namespace tolvane
