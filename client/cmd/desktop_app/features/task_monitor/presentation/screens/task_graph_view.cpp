/*
 * Draws a task graph as a row of layer columns above two edge lists, all built once in the
 * TaskGraphView constructor. The nodes are grouped by layer to make the columns, and their titles
 * are collected by id so that the edge rows can show names. The edges are split by type and each
 * half goes to its own edgeSection. Nothing here listens for data changes, so a changed graph
 * needs a new view; only colours follow the theme.
 */
#include "features/task_monitor/presentation/screens/task_graph_view.h"

#include "features/task_monitor/presentation/screens/task_monitor_texts.h"

#include "core/i18n/joined_text.h"
#include "core/i18n/tr.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/cards/rounded_box.h"
#include "core/widgets/layout/scrolling_column.h"
#include "core/widgets/theme/semantic_color_of.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_watch.h"
#include "core/widgets/text/themed_text.h"

#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QMap>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tolvane {

namespace {

constexpr int kTaskGraphGap = 8;
// Top margin of a chevron. Columns and chevrons are aligned to the top of the row, so this lowers
// the arrow past the layer label that heads each column.
constexpr int kChevronTop = 48;
// Alpha of the status colour behind a card: stronger for an active task, fainter for the rest.
constexpr double kActiveFill = 0.10;
constexpr double kQuietFill = 0.05;

// One task of the graph: bordered in the status colour when it is the root.
class TaskNodeCard : public QWidget {
public:
    // The texts are set once from the node. The copy in node_ is kept for paintEvent, which needs
    // the status and the root flag later.
    explicit TaskNodeCard(const TaskGraphNodeInfo& node, QWidget* parent = nullptr) : QWidget(parent), node_(node)
    {
        setObjectName(QStringLiteral("task_graph_node_") + node.task.id);
        const MonitorTaskStatus status = node.task.status;
        auto* column = columnLayout(this, {8, 8, 8, 8}, 4);
        auto* first = rowLayout(4);
        first->addWidget(glyphLabel(taskStatusGlyph(status), 16,
                                    [status](const ThemeData& theme) { return taskStatusColor(status, statusVisualOf(theme)); }));
        first->addWidget(themedElidedLabel(taskTitle(node.task), 1, styleLook(&TextTheme::labelLarge, onSurface())), 1);
        column->addLayout(first);
        column->addWidget(themedLabel(joinedParts({taskCategoryLabel(node.task.category), taskStatusLabel(status)},
                                                  QStringLiteral(" · ")),
                                      styleLook(&TextTheme::bodySmall, semanticColorOf(&SemanticColors::textSecondary))));
        // The two count lines appear only when there is something to count, so a card's height
        // varies with its node.
        if (!node.task.dependencyIds.isEmpty()) {
            column->addWidget(themedLabel(tolvane::tr(QStringLiteral("task_monitor.graph.dependency_count"), std::nullopt,
                                             {{QStringLiteral("count"), node.task.dependencyIds.size()}}),
                                          styleLook(&TextTheme::bodySmall, semanticColorOf(&SemanticColors::textSecondary))));
        }
        if (!node.blockedDependencyIds.isEmpty()) {
            column->addWidget(themedLabel(tolvane::tr(QStringLiteral("task_monitor.graph.blocked_count"), std::nullopt,
                                             {{QStringLiteral("count"), node.blockedDependencyIds.size()}}),
                                          styleLook(&TextTheme::bodySmall, [](const ThemeData& theme) {
                                              return statusVisualOf(theme).warning;
                                          })));
        }
        // The background and border are painted by hand, so a theme change has to ask for a
        // repaint.
        watchTheme(this, [this] { update(); });
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // Colours are looked up at paint time rather than stored, which is why update() is enough
        // after a theme change.
        const QColor status = taskStatusColor(node_.task.status, statusVisual(this));
        QColor fill = status;
        fill.setAlphaF(node_.task.isActive() ? kActiveFill : kQuietFill);
        // Only the root takes the status colour at full strength for its border; other cards get
        // the neutral one, while the fill shows the status on all of them.
        const QColor border = node_.isRoot ? status : semanticColors(this).border;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        paintRoundedBox(painter, QRectF(rect()), 8, fill, BorderSide{border, 1});
    }

private:
    TaskGraphNodeInfo node_;
};

// Stacks a layer's label and its cards in the order given. The widget is returned without a parent
// and gets one when the caller adds it to a layout.
QWidget* layerColumn(int layer, const QList<TaskGraphNodeInfo>& nodes)
{
    auto* column = new QWidget;
    column->setObjectName(QStringLiteral("task_graph_layer_%1").arg(layer));
    column->setFixedWidth(TaskGraphView::kColumnWidth);
    auto* layout = columnLayout(column, {0, 0, 0, 0}, 0);
    layout->addWidget(themedLabel(tolvane::tr(QStringLiteral("task_monitor.graph.layer"), std::nullopt,
                                     {{QStringLiteral("layer"), layer}}),
                                  styleLook(&TextTheme::labelMedium, semanticColorOf(&SemanticColors::textSecondary))));
    layout->addSpacing(kTaskGraphGap);
    for (const TaskGraphNodeInfo& node : nodes) {
        layout->addWidget(new TaskNodeCard(node));
        layout->addSpacing(kTaskGraphGap);
    }
    // Takes up spare height, so the cards stay packed under the label instead of spreading out.
    layout->addStretch(1);
    return column;
}

// One titled edge list. The names map turns task ids into titles; key becomes the object name,
// which tells the two sections apart. With no edges it shows the empty text and builds no scroll
// area.
QWidget* edgeSection(const QString& title, const QString& empty, const QString& glyph,
                     const QList<TaskGraphEdgeInfo>& edges, const QHash<QString, QString>& names, const QString& key)
{
    auto* section = new QWidget;
    section->setObjectName(key);
    auto* layout = columnLayout(section, {0, 0, 0, 0}, 4);
    layout->addWidget(themedLabel(title, styleLook(&TextTheme::labelMedium, semanticColorOf(&SemanticColors::textSecondary))));
    if (edges.isEmpty()) {
        layout->addWidget(themedLabel(empty, styleLook(&TextTheme::bodySmall, semanticColorOf(&SemanticColors::textSecondary))));
        layout->addStretch(1);
        return section;
    }
    auto* list = new QWidget;
    auto* rows = columnLayout(list, {0, 0, 0, 0}, 0);
    for (qsizetype i = 0; i < edges.size(); ++i) {
        // A spacer goes before each row but the first: three edges give two spacers, with none at
        // either end.
        if (i > 0) {
            auto* divider = new QWidget;
            divider->setFixedHeight(8);
            rows->addWidget(divider);
        }
        const TaskGraphEdgeInfo& edge = edges.at(i);
        auto* row = rowLayout(8);
        row->addWidget(glyphLabel(glyph, 16, semanticColorOf(&SemanticColors::textSecondary)));
        // An id without an entry in names stands for itself. If only a is known, as "Build", an
        // edge from a to b reads "Build -> b".
        row->addWidget(themedElidedLabel(names.value(edge.fromTaskId, edge.fromTaskId) + QStringLiteral(" -> ")
                                             + names.value(edge.toTaskId, edge.toTaskId),
                                         1, styleLook(&TextTheme::bodySmall, onSurface())),
                       1);
        rows->addLayout(row);
    }
    // Keeps a short list at the top when the scroll area is taller than its rows.
    rows->addStretch(1);
    auto* scroll = framelessScrollArea();
    // Rows are elided to one line, so a long title is shortened rather than scrolled sideways.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(list);
    layout->addWidget(scroll, 1);
    return section;
}

} // namespace

// The graph is only read during construction; cards copy the nodes they need, and no reference to
// it is kept.
TaskGraphView::TaskGraphView(const TaskGraphInfo& graph, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("task_graph_view"));
    auto* layout = columnLayout(this, {0, 0, 0, 0}, 0);
    if (graph.nodes.isEmpty()) {
        auto* empty = themedLabel(tolvane::tr(QStringLiteral("task_monitor.graph.empty")),
                                  styleLook(&TextTheme::bodyMedium, semanticColorOf(&SemanticColors::textSecondary)),
                                  QStringLiteral("task_graph_empty"));
        empty->setAlignment(Qt::AlignCenter);
        layout->addWidget(empty, 1);
        // Without nodes the view is just this message: layers_ stays empty and the edges are not
        // looked at.
        return;
    }
    // QMap keeps its keys sorted, which gives the left-to-right order whatever the order of the
    // nodes. Nodes on layers 2, 0, 2 give layers_ = {0, 2}: two columns, the second with two cards
    // in their incoming order. Layer 1 has no node and so gets no column.
    QMap<int, QList<TaskGraphNodeInfo>> byLayer;
    for (const TaskGraphNodeInfo& node : graph.nodes)
        byLayer[node.layer].append(node);
    layers_ = byLayer.keys();

    auto* row = new QWidget;
    auto* columns = rowLayout(row, {0, 0, 0, 0}, 0);
    for (qsizetype i = 0; i < layers_.size(); ++i) {
        columns->addWidget(layerColumn(layers_.at(i), byLayer.value(layers_.at(i))), 0, Qt::AlignTop);
        // A chevron stands between neighbouring columns only, so n columns have n - 1 of them and
        // a single layer has none.
        if (i + 1 < layers_.size()) {
            auto* chevron = new QWidget;
            chevron->setObjectName(QStringLiteral("task_graph_chevron"));
            auto* chevronLayout = columnLayout(chevron, {4, kChevronTop, 4, 0});
            chevronLayout->addWidget(glyphLabel(QStringLiteral("chevron_right"), 24, semanticColorOf(&SemanticColors::textSecondary)));
            chevronLayout->addStretch(1);
            columns->addWidget(chevron, 0, Qt::AlignTop);
        }
    }
    // Spare width goes to the right of the last column, since the columns have a fixed width.
    columns->addStretch(1);
    auto* scroll = framelessScrollArea();
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setWidget(row);
    layout->addWidget(scroll, 1);
    layout->addSpacing(12);

    // Covers the nodes of all layers, because an edge may join tasks in different columns.
    QHash<QString, QString> names;
    for (const TaskGraphNodeInfo& node : graph.nodes)
        names.insert(node.task.id, taskTitle(node.task));
    QList<TaskGraphEdgeInfo> dependencies;
    QList<TaskGraphEdgeInfo> parents;
    // An edge of neither type is left out of both lists.
    for (const TaskGraphEdgeInfo& edge : graph.edges) {
        if (edge.type == TaskGraphEdgeType::dependency)
            dependencies.append(edge);
        else if (edge.type == TaskGraphEdgeType::parentChild)
            parents.append(edge);
    }
    // The band has a fixed height and the graph above takes the remaining space. Long edge lists
    // therefore scroll inside their half instead of squeezing the columns.
    auto* band = new QWidget;
    band->setFixedHeight(kEdgeBandHeight);
    auto* halves = rowLayout(band, {0, 0, 0, 0}, 12);
    halves->addWidget(edgeSection(tolvane::tr(QStringLiteral("task_monitor.graph.execution_edges")),
                                  tolvane::tr(QStringLiteral("task_monitor.graph.no_dependency_edges")), QStringLiteral("alt_route"),
                                  dependencies, names, QStringLiteral("task_graph_execution_edges")),
                      1);
    halves->addWidget(edgeSection(tolvane::tr(QStringLiteral("task_monitor.graph.parent_edges")),
                                  tolvane::tr(QStringLiteral("task_monitor.graph.no_parent_edges")), QStringLiteral("account_tree"),
                                  parents, names, QStringLiteral("task_graph_parent_edges")),
                      1);
    layout->addWidget(band);
}

} // namespace tolvane
