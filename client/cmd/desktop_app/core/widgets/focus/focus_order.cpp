#include "core/widgets/focus/focus_order.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace tolvane {

namespace {

// The widgets under each section that `takes`, in the order of the window's focus chain. A widget
// under several sections belongs to the first of them listed. Each widget of the chain climbs its
// own parents once, so the cost follows the chain, not the chain times the sections.
QList<QWidget*> underSections(const QList<QWidget*>& sections, const std::function<bool(const QWidget*)>& takes)
{
    QHash<const QWidget*, qsizetype> sectionAt;
    const QWidget* start = nullptr;
    for (qsizetype i = 0; i < sections.size(); ++i) {
        if (sections[i] == nullptr) {
            continue;
        }
        sectionAt.insert(sections[i], std::min(sectionAt.value(sections[i], i), i));
        if (!start) {
            start = sections[i]->window();
        }
    }
    if (!start) {
        return {};
    }
    QList<QList<QWidget*>> found(sections.size());
    for (QWidget* w = start->nextInFocusChain(); w != start; w = w->nextInFocusChain()) {
        if (!takes(w)) {
            continue;
        }
        qsizetype section = -1;
        for (const QWidget* above = w->parentWidget(); above != nullptr; above = above->parentWidget()) {
            const auto at = sectionAt.constFind(above);
            if (at != sectionAt.constEnd() && (section < 0 || *at < section)) {
                section = *at;
            }
            if (above->isWindow()) {
                break;
            }
        }
        if (section >= 0) {
            found[section].append(w);
        }
    }
    QList<QWidget*> all;
    for (const QList<QWidget*>& section : found) {
        all += section;
    }
    return all;
}

// How many widgets above the window `a` and `b` have in common: the deeper, the nearer.
int sharedDepth(const QWidget* a, const QWidget* b)
{
    QList<const QWidget*> aboveA;
    for (const QWidget* w = a; w != nullptr && !w->isWindow(); w = w->parentWidget()) {
        aboveA.prepend(w);
    }
    QList<const QWidget*> aboveB;
    for (const QWidget* w = b; w != nullptr && !w->isWindow(); w = w->parentWidget()) {
        aboveB.prepend(w);
    }
    int shared = 0;
    while (shared < aboveA.size() && shared < aboveB.size() && aboveA[shared] == aboveB[shared]) {
        ++shared;
    }
    return shared;
}

bool takesTab(const QWidget* widget)
{
    return (widget->focusPolicy() & Qt::TabFocus) && widget->focusProxy() == nullptr;
}

// Puts `stop` right after `after` in the focus chain. Qt looks back from the stop it places for the
// last widget before it that takes focus, across every widget that takes none, and a part put in
// later (a card of a long list) joins its window's chain at the end, behind the labels and glyphs
// of every part put in before it: its holder taking Tab focus meanwhile keeps that look inside
// the part, so placing a stop costs the part, not the window.
void placeAfter(QWidget* after, QWidget* stop)
{
    QWidget* holder = stop->parentWidget();
    const bool lent = holder != nullptr && !holder->isWindow() && holder->focusProxy() == nullptr && holder->focusPolicy() == Qt::NoFocus;
    if (lent) {
        holder->setFocusPolicy(Qt::TabFocus);
    }
    QWidget::setTabOrder(after, stop);
    if (lent) {
        holder->setFocusPolicy(Qt::NoFocus);
    }
}

}  // namespace

bool isTabStopNow(const QWidget* widget)
{
    return widget != nullptr && takesTab(widget) && widget->isVisible() && widget->isEnabled();
}

QList<QWidget*> tabStopsBySection(const QList<QWidget*>& sections)
{
    return underSections(sections, isTabStopNow);
}

QWidget* tabStopAfter(const QList<QWidget*>& stops, const QWidget* from, bool next)
{
    const qsizetype at = stops.indexOf(const_cast<QWidget*>(from));
    if (at < 0) {
        return nullptr;
    }
    const qsizetype count = stops.size();
    return stops[(at + (next ? 1 : count - 1)) % count];
}

void placeTabStopsWhereHeld(QWidget* part)
{
    if (part == nullptr || part->parentWidget() == nullptr) {
        return;
    }
    // Where the part stands is read from the widget tree, which a page builds in the order it
    // lays its parts out (the app bar, the work area, the settings beside it), whatever the moment
    // each part was made or put in place: its stops go just before the first stop laid out after
    // it (the settings), else just after the last one laid out before it.
    QWidget* window = part->window();
    QWidget* before = nullptr;
    QWidget* after = nullptr;
    bool passed = false;
    std::function<bool(QWidget*)> visit = [&](QWidget* widget) {
        if (widget == part) {
            passed = true;
            return false;
        }
        if (takesTab(widget)) {
            if (passed) {
                after = widget;
                return true;
            }
            before = widget;
        }
        for (QObject* child : widget->children()) {
            auto* below = qobject_cast<QWidget*>(child);
            // What is hidden (the other pages of a stack, a hidden action) says nothing of
            // where the part stands, unless it holds the part.
            if (below && !below->isWindow() && (!below->isHidden() || below->isAncestorOf(part)) && visit(below)) {
                return true;
            }
        }
        return false;
    };
    visit(window);
    // Of the two neighbours, the one nearer the part in the tree says where it stands: while the
    // settings beside a list are still hidden, the first stop laid out after it can be the
    // window's status bar, which tells nothing of the page; the stop before it in the page does.
    if (after && before && sharedDepth(part, before) > sharedDepth(part, after)) {
        after = nullptr;
    }
    QWidget* previous = nullptr;
    if (after) {
        for (QWidget* w = after->previousInFocusChain(); w != window && w != after; w = w->previousInFocusChain()) {
            if (!part->isAncestorOf(w) && takesTab(w)) {
                previous = w;
                break;
            }
        }
    }
    if (previous == nullptr) {
        previous = before;
    }
    if (previous == nullptr) {
        return;
    }
    QList<QWidget*> stops;
    for (QWidget* w = window->nextInFocusChain(); w != window; w = w->nextInFocusChain()) {
        if (part->isAncestorOf(w) && takesTab(w)) {
            stops.append(w);
        }
    }
    chainTabStops(previous, stops);
}

QList<QWidget*> tabStopsIn(const QWidget* part)
{
    QList<QWidget*> stops;
    if (part == nullptr) {
        return stops;
    }
    for (QObject* child : part->children()) {
        auto* below = qobject_cast<QWidget*>(child);
        if (below == nullptr || below->isWindow()) {
            continue;
        }
        if (takesTab(below)) {
            stops.append(below);
        }
        stops += tabStopsIn(below);
    }
    return stops;
}

QWidget* chainTabStops(QWidget* after, const QList<QWidget*>& stops)
{
    for (QWidget* stop : stops) {
        if (after != nullptr) {
            placeAfter(after, stop);
        }
        after = stop;
    }
    return after;
}

QWidget* takingTabBefore(const QWidget* stop, const QWidget* outside)
{
    if (stop == nullptr) {
        return nullptr;
    }
    const QWidget* window = stop->window();
    for (QWidget* w = stop->previousInFocusChain(); w != window && w != stop; w = w->previousInFocusChain()) {
        if (takesTab(w) && (outside == nullptr || !outside->isAncestorOf(w))) {
            return w;
        }
    }
    return nullptr;
}

void chainTabOrder(const QList<QWidget*>& sections)
{
    const QList<QWidget*> order = underSections(sections, takesTab);
    if (!order.isEmpty()) {
        chainTabStops(order.first(), order.mid(1));
    }
}

QList<QWidget*> tabStopsBeside(const QWidget* part)
{
    QList<QWidget*> beside;
    if (part == nullptr) {
        return beside;
    }
    const QWidget* window = part->window();
    for (QWidget* w = window->nextInFocusChain(); w != window; w = w->nextInFocusChain()) {
        if (isTabStopNow(w) && w != part && !part->isAncestorOf(w) && w->window() == window) {
            beside.append(w);
        }
    }
    return beside;
}

namespace {

struct TabWalk {
    QPointer<QWidget> part;
    std::function<bool(bool)> step;
};

// UI thread only; a part gone drops out on the next look.
std::vector<TabWalk>& tabWalks()
{
    static std::vector<TabWalk> walks;
    return walks;
}

}  // namespace

void setWindowTabWalk(QWidget* part, std::function<bool(bool next)> step)
{
    std::vector<TabWalk>& walks = tabWalks();
    std::erase_if(walks, [part](const TabWalk& walk) { return !walk.part || walk.part == part; });
    if (part != nullptr && step) {
        walks.push_back({part, std::move(step)});
    }
}

bool stepWindowTabWalk(const QWidget* window, bool next)
{
    if (window == nullptr) {
        return false;
    }
    std::vector<TabWalk>& walks = tabWalks();
    std::erase_if(walks, [](const TabWalk& walk) { return !walk.part; });
    // A copy: a step may make or end parts.
    const std::vector<TabWalk> current = walks;
    for (const TabWalk& walk : current) {
        if (walk.part && walk.part->window() == window && walk.part->isVisible() && walk.step(next)) {
            return true;
        }
    }
    return false;
}

}  // namespace tolvane
