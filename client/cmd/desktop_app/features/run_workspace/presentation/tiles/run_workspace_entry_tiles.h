#pragma once

// The run workspace's entries that are plain tiles: one per tool call and one per artifact, each
// set in place to its item's later values.

#include "features/chat/domain/artifact_info.h"
#include "features/chat/domain/run_tool_call.h"
#include "features/run_workspace/tile/run_workspace_tile.h"

namespace tolvane {

class RunWorkspaceToolCallTile : public RunWorkspaceTile {
public:
    explicit RunWorkspaceToolCallTile(const RunToolCall& call, QWidget* parent = nullptr);
    void setCall(const RunToolCall& call);
};

class RunWorkspaceArtifactTile : public RunWorkspaceTile {
public:
    explicit RunWorkspaceArtifactTile(const ArtifactInfo& artifact, QWidget* parent = nullptr);
    void setArtifact(const ArtifactInfo& artifact);
};

} // namespace tolvane
