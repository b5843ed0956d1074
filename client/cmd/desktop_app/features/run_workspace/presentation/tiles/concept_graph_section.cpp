/*
 * Shows a project's concept graph as wrapping node chips followed by one tile per edge. A new
 * graph first refills the shared id-to-label map from its full node list, then syncs the chips and
 * the edge tiles by key, so that widgets for known nodes and edges are updated instead of
 * replaced. The edge callbacks read that map while the sync runs, which is why it has to be filled
 * before. The chip row sits first in the child column and the edge tiles follow it.
 */
#include "features/run_workspace/presentation/tiles/concept_graph_section.h"

#include "features/run_workspace/presentation/common/workspace_expansion_tile.h"
#include "features/run_workspace/presentation/common/workspace_glyph.h"

#include "core/i18n/tr.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/elided_label.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/cards/rounded_box.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

#include <algorithm>
#include <type_traits>

namespace tolvane {

namespace {

// Limits for what is drawn, not for what is looked up: labels are still gathered from nodes past
// the tenth.
constexpr int kShownNodes = 10;
constexpr int kShownEdges = 8;
constexpr int kLabelWidth = 180;

// An unknown or empty type gets the plain circle, so a new node type still shows a chip.
QString nodeGlyph(const QString& type)
{
    if (type == QLatin1String("file"))
        return QStringLiteral("description");
    if (type == QLatin1String("task"))
        return QStringLiteral("checklist");
    if (type == QLatin1String("decision"))
        return QStringLiteral("gavel");
    if (type == QLatin1String("term"))
        return QStringLiteral("sell");
    return QStringLiteral("circle");
}

// Gives b even when b is empty too, so the result can be empty.
QString firstNonEmpty(const QString& a, const QString& b)
{
    return a.isEmpty() ? b : a;
}

} // namespace

// One node as an outlined chip. The constructor makes the labels and then goes through set(), so a
// new chip and an updated one follow the same rules.
class ConceptGraphSection::NodeChip : public QFrame {
public:
    explicit NodeChip(const ProjectConceptNode& node)
    {
        setObjectName(QStringLiteral("run_workspace_concept_node"));
        auto* row = rowLayout(this, {8, 4, 10, 4}, 4);
        glyph_ = glyphLabel(nodeGlyph(node.type), 16, onSurfaceVariant());
        row->addWidget(glyph_);
        label_ = themedElidedLabel(node.label, 1, styleLook(&TextTheme::labelMedium, onSurface()));
        // Caps a long label so that one node can't take the whole row; the elided label shortens
        // the rest.
        label_->setMaximumWidth(kLabelWidth);
        row->addWidget(label_);
        set(node);
    }

    void set(const ProjectConceptNode& node)
    {
        // The tooltip prefers where the node comes from and falls back to its type.
        setToolTip(node.sourceUri.isEmpty() ? node.type : node.sourceUri);
        setLabelGlyph(glyph_, nodeGlyph(node.type), onSurfaceVariant());
        label_->setText(node.label);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const ColorScheme& colors = themeOf(this).colorScheme;
        paintRoundedBox(painter, QRectF(rect()), 8, Qt::transparent, BorderSide{colors.outlineVariant, 1});
    }

private:
    QLabel* glyph_ = nullptr;
    ElidedLabel* label_ = nullptr;
};

// The chips wrap: the row asks for the height its lines take at the width it was given.
class ConceptGraphSection::ChipRow : public QWidget {
public:
    ChipRow()
    {
        // The flow layout is kept as a member because place() reorders it and resizeEvent() asks
        // it for a height.
        flow_ = new FlowLayout(6, 6, this);
    }

    // The chips in their order: when one stands out of it, all are put back in turn.
    void place(const QList<NodeChip*>& chips)
    {
        bool inOrder = true;
        // A chip not yet in the layout has index -1, so a new chip also counts as out of order.
        // With B, A, C wanted and A, B, C laid out, B is found at 1 instead of 0 and the check
        // stops there.
        for (int index = 0; index < chips.size() && inOrder; ++index)
            inOrder = flow_->indexOf(chips.at(index)) == index;
        if (inOrder)
            return;
        // All are taken out before the first is added back, because addWidget appends: moving only
        // the misplaced chip would put it last. Removing a chip the layout doesn't hold does
        // nothing.
        for (NodeChip* chip : chips)
            flow_->removeWidget(chip);
        for (NodeChip* chip : chips)
            flow_->addWidget(chip);
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        const int height = flow_->heightForWidth(width());
        // Setting the minimum height asks the parent for a new layout, which can resize this row
        // again. Skipping an unchanged height lets that settle.
        if (minimumHeight() != height)
            setMinimumHeight(height);
    }

private:
    FlowLayout* flow_;
};

// An id without a node in the map stands for itself: with n1 labelled "Parser" and n9 unknown, the
// edge reads "Parser → n9". It is static because the constructor calls it before the base tile
// exists.
QString ConceptEdgeTile::titleOf(const ProjectConceptEdge& edge, const QMap<QString, QString>& labels)
{
    return labels.value(edge.sourceId, edge.sourceId) + QStringLiteral(" → ") + labels.value(edge.targetId, edge.targetId);
}

ConceptEdgeTile::ConceptEdgeTile(const ProjectConceptEdge& edge, const QMap<QString, QString>& labels, QWidget* parent)
    : RunWorkspaceTile(QStringLiteral("link"), titleOf(edge, labels), firstNonEmpty(edge.evidence, edge.sourceUri),
                       firstNonEmpty(edge.label, edge.type), {}, parent)
{
    setObjectName(QStringLiteral("run_workspace_concept_edge"));
}

// Repeats the choices the constructor makes for title, subtitle and status; a change to one must
// be made in the other, or a kept tile would differ from a new one.
void ConceptEdgeTile::setEdge(const ProjectConceptEdge& edge, const QMap<QString, QString>& labels)
{
    setTitle(titleOf(edge, labels));
    setSubtitle(firstNonEmpty(edge.evidence, edge.sourceUri));
    setStatus(firstNonEmpty(edge.label, edge.type));
}

ConceptGraphSection::ConceptGraphSection(QWidget* parent)
    : WorkspaceExpansionTile({
          .glyph = QStringLiteral("account_tree"),
          .title = tolvane::tr(QStringLiteral("llm.run_workspace.concept_graph"), QStringLiteral("项目概念图")),
          .key = QStringLiteral("llm_run_concept_graph"),
          .boldTitle = true,
          .primaryIcon = true,
      }, parent)
    , nodes_({.keyOf = [](const ProjectConceptNode& node) { return node.nodeId; },
              .make = [](const ProjectConceptNode& node) { return new NodeChip(node); },
              .update = [](NodeChip* chip, const ProjectConceptNode& node) { chip->set(node); }})
    , edges_({.keyOf = [](const ProjectConceptEdge& edge) {
                  // An edge is known by its two ends and its type, so a changed label or evidence
                  // updates the tile in place. The separator keeps the parts apart: without it
                  // "ab" with "c" and "a" with "bc" would give the same key.
                  return edge.sourceId + QChar(0x1f) + edge.targetId + QChar(0x1f) + edge.type;
              },
              .make = [this](const ProjectConceptEdge& edge) { return new ConceptEdgeTile(edge, labels_); },
              .update = [this](ConceptEdgeTile* tile, const ProjectConceptEdge& edge) { tile->setEdge(edge, labels_); }})
{
    // Added before any edge tile and never moved, which fixes it at position 0 of the child
    // column.
    chips_ = new ChipRow;
    chips_->setObjectName(QStringLiteral("run_workspace_concept_nodes"));
    childColumn()->addWidget(chips_);
}

// Defined here because NodeChip and ChipRow are complete types only in this file; the header just
// declares them.
ConceptGraphSection::~ConceptGraphSection() = default;

void ConceptGraphSection::setGraph(const ProjectConceptGraph& graph)
{
    // Cleared first, so a node that has left the graph no longer lends its label to an edge.
    labels_.clear();
    for (const ProjectConceptNode& node : graph.nodes)
        labels_.insert(node.nodeId, node.label);   // a later node of the same id wins
    // Copies at most count leading items whatever the container type: 25 nodes give 10, 3 nodes
    // give 3, none gives an empty list.
    const auto first = [](const auto& items, int count) {
        using Item = typename std::decay_t<decltype(items)>::value_type;
        return QList<Item>(items.begin(), items.begin() + std::min<std::ptrdiff_t>(count, std::ptrdiff_t(items.size())));
    };
    chips_->place(nodes_.sync(first(graph.nodes, kShownNodes)));
    // The 1 skips the chip row at position 0, so edge tiles are placed below it.
    placeInOrder(childColumn(), edges_.sync(first(graph.edges, kShownEdges)), 1);
}

} // namespace tolvane
