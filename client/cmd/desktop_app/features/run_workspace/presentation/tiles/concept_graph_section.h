#pragma once

// The project concept graph as a closed expandable block: chips for its first 10 nodes and one
// entry for each of its first 8 edges, labelled through every node of the graph. Made once and
// set in place to each later graph: its chips and entries are kept by the nodes and edges they show.
//
//   auto* graph = new ConceptGraphSection;
//   graph->setGraph(next);

#include "features/chat/operations/project_memory.h"
#include "features/run_workspace/presentation/common/workspace_expansion_tile.h"
#include "features/run_workspace/tile/run_workspace_tile.h"

#include "core/widgets/layout/keyed_widgets.h"

#include <QMap>

namespace tolvane {

class ConceptEdgeTile : public RunWorkspaceTile {
public:
    static QString titleOf(const ProjectConceptEdge& edge, const QMap<QString, QString>& labels);
    ConceptEdgeTile(const ProjectConceptEdge& edge, const QMap<QString, QString>& labels, QWidget* parent = nullptr);
    void setEdge(const ProjectConceptEdge& edge, const QMap<QString, QString>& labels);
};

class ConceptGraphSection : public WorkspaceExpansionTile {
public:
    explicit ConceptGraphSection(QWidget* parent = nullptr);
    ~ConceptGraphSection() override;
    void setGraph(const ProjectConceptGraph& graph);

private:
    class NodeChip;
    class ChipRow;
    ChipRow* chips_ = nullptr;
    QMap<QString, QString> labels_;
    KeyedWidgets<ProjectConceptNode, NodeChip> nodes_;
    KeyedWidgets<ProjectConceptEdge, ConceptEdgeTile> edges_;
};

} // namespace tolvane
