#include "core/widgets/layout/clean_cut.h"

#include "core/widgets/cards/tinted_box.h"

#include <QSet>
#include <QWidget>

#include <algorithm>

namespace tolvane {

namespace {

bool isBox(const QWidget* widget)
{
    return qobject_cast<const TintedBox*>(widget) != nullptr || widget->property("role").toString() == QLatin1String("card");
}

QList<const QWidget*> shownChildren(const QWidget* widget)
{
    QList<const QWidget*> children;
    for (const QObject* child : widget->children()) {
        const auto* shown = qobject_cast<const QWidget*>(child);
        if (shown && !shown->isWindow() && shown->isVisibleTo(widget))
            children.append(shown);
    }
    return children;
}

// Whether the line between pixel rows y - 1 and y (y in the coordinates of `widget`'s parent) may
// cross `widget`: not through a leaf, nor through a box that fits under the limit.
bool mayCross(const QWidget* widget, int y, int limit)
{
    const QRect area = widget->geometry();
    if (y <= area.top() || y > area.bottom())
        return true;
    if (isBox(widget) && area.height() <= limit)
        return false;
    const QList<const QWidget*> children = shownChildren(widget);
    if (children.isEmpty())
        return false;
    const int inside = y - area.top();
    return std::all_of(children.begin(), children.end(), [&](const QWidget* child) { return mayCross(child, inside, limit); });
}

// The top and bottom edges of everything shown, in the coordinates of `root`.
void collectEdges(const QWidget* widget, int offset, QSet<int>& edges)
{
    for (const QWidget* child : shownChildren(widget)) {
        const int top = offset + child->y();
        edges.insert(top);
        edges.insert(top + child->height());
        collectEdges(child, top, edges);
    }
}

}  // namespace

int cleanCutHeight(const QWidget* content, int limit)
{
    QSet<int> edges;
    collectEdges(content, 0, edges);
    int best = 0;
    for (int edge : edges) {
        if (edge <= best || edge > limit)
            continue;
        const QList<const QWidget*> children = shownChildren(content);
        if (std::all_of(children.begin(), children.end(), [&](const QWidget* child) { return mayCross(child, edge, limit); }))
            best = edge;
    }
    return best;
}

}  // namespace tolvane
