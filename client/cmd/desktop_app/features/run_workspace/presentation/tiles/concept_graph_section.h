#pragma once

// The project concept graph as a closed expandable block: chips for its first 10 nodes and one
// entry for each of its first 8 edges, labelled through every node of the graph.

#include "features/chat/operations/project_memory.h"
#include "features/run_workspace/tile/run_workspace_tile.h"

#include <QMap>

namespace tolvane {

class ConceptEdgeTile : public RunWorkspaceTile {
public:
    static QString titleOf(const ProjectConceptEdge& edge, const QMap<QString, QString>& labels);
    ConceptEdgeTile(const ProjectConceptEdge& edge, const QMap<QString, QString>& labels, QWidget* parent = nullptr);
};

QWidget* conceptGraphSection(const ProjectConceptGraph& graph);

} // namespace tolvane
