#include "features/run_workspace/presentation/tiles/run_workspace_entry_tiles.h"

#include "features/run_workspace/presentation/tiles/run_workspace_texts.h"

namespace tolvane {

namespace {

QString firstNonEmptyOf(std::initializer_list<QString> texts)
{
    for (const QString& text : texts) {
        if (!text.isEmpty())
            return text;
    }
    return {};
}

} // namespace

RunWorkspaceToolCallTile::RunWorkspaceToolCallTile(const RunToolCall& call, QWidget* parent)
    : RunWorkspaceTile(toolCallGlyph(call), call.toolName.isEmpty() ? call.toolCallId : call.toolName,
                       toolCallSubtitle(call), toolCallOutcomeLabel(call), {}, parent)
{
    setObjectName(QStringLiteral("run_workspace_tool_call"));
}

RunWorkspaceArtifactTile::RunWorkspaceArtifactTile(const ArtifactInfo& artifact, QWidget* parent)
    : RunWorkspaceTile(QStringLiteral("insert_drive_file"), firstNonEmptyOf({artifact.title, artifact.path, artifact.draftPath}),
                       firstNonEmptyOf({artifact.path, artifact.draftPath}), artifact.kind, {}, parent)
{
    setObjectName(QStringLiteral("run_workspace_artifact"));
}

} // namespace tolvane
