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
#include <QPainter>

namespace tolvane {

namespace {

constexpr int kShownNodes = 10;
constexpr int kShownEdges = 8;
constexpr int kLabelWidth = 180;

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

class ConceptNodeChip : public QFrame {
public:
    explicit ConceptNodeChip(const ProjectConceptNode& node)
    {
        setObjectName(QStringLiteral("run_workspace_concept_node"));
        setToolTip(node.sourceUri.isEmpty() ? node.type : node.sourceUri);
        auto* row = rowLayout(this, {8, 4, 10, 4}, 4);
        row->addWidget(glyphLabel(nodeGlyph(node.type), 16, onSurfaceVariant()));
        auto* label = themedElidedLabel(node.label, 1, styleLook(&TextTheme::labelMedium, onSurface()));
        label->setMaximumWidth(kLabelWidth);
        row->addWidget(label);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const ColorScheme& colors = themeOf(this).colorScheme;
        paintRoundedBox(painter, QRectF(rect()), 8, Qt::transparent, BorderSide{colors.outlineVariant, 1});
    }
};

// The chips wrap: the row asks for the height its lines take at the width it was given.
class ChipRow : public QWidget {
public:
    ChipRow()
    {
        flow_ = new FlowLayout(6, 6, this);
    }
    FlowLayout* flow() const { return flow_; }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        const int height = flow_->heightForWidth(width());
        if (minimumHeight() != height)
            setMinimumHeight(height);
    }

private:
    FlowLayout* flow_;
};

QString firstNonEmpty(const QString& a, const QString& b)
{
    return a.isEmpty() ? b : a;
}

} // namespace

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

QWidget* conceptGraphSection(const ProjectConceptGraph& graph)
{
    QMap<QString, QString> labels;
    for (const ProjectConceptNode& node : graph.nodes)
        labels.insert(node.nodeId, node.label);   // a later node of the same id wins

    auto* chips = new ChipRow;
    chips->setObjectName(QStringLiteral("run_workspace_concept_nodes"));
    FlowLayout* flow = chips->flow();
    for (int i = 0; i < int(graph.nodes.size()) && i < kShownNodes; ++i)
        flow->addWidget(new ConceptNodeChip(graph.nodes[std::size_t(i)]));
    QList<QWidget*> children{chips};
    for (int i = 0; i < int(graph.edges.size()) && i < kShownEdges; ++i)
        children << new ConceptEdgeTile(graph.edges[std::size_t(i)], labels);
    return new WorkspaceExpansionTile({
        .glyph = QStringLiteral("account_tree"),
        .title = tolvane::tr(QStringLiteral("llm.run_workspace.concept_graph"), QStringLiteral("项目概念图")),
        .children = children,
        .key = QStringLiteral("llm_run_concept_graph"),
        .boldTitle = true,
        .primaryIcon = true,
    });
}

} // namespace tolvane
