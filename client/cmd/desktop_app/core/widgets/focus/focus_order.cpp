#include "core/widgets/focus/focus_order.h"

#include <QWidget>

#include <functional>

namespace tolvane {

namespace {

// The widgets under each section that `takes`, in the order of the window's focus chain.
QList<QWidget*> underSections(const QList<QWidget*>& sections, const std::function<bool(const QWidget*)>& takes)
{
    QList<QList<QWidget*>> found(sections.size());
    const QWidget* start = nullptr;
    for (const QWidget* section : sections) {
        if (section) {
            start = section->window();
            break;
        }
    }
    if (!start) {
        return {};
    }
    for (QWidget* w = start->nextInFocusChain(); w != start; w = w->nextInFocusChain()) {
        if (!takes(w)) {
            continue;
        }
        for (int i = 0; i < sections.size(); ++i) {
            if (sections[i] && sections[i] != w && sections[i]->isAncestorOf(w)) {
                found[i].append(w);
                break;
            }
        }
    }
    QList<QWidget*> all;
    for (const QList<QWidget*>& section : found) {
        all += section;
    }
    return all;
}

bool takesTab(const QWidget* widget)
{
    return (widget->focusPolicy() & Qt::TabFocus) && widget->focusProxy() == nullptr;
}

}  // namespace

QList<QWidget*> tabStopsBySection(const QList<QWidget*>& sections)
{
    return underSections(sections, [](const QWidget* w) {
        return takesTab(w) && w->isVisible() && w->isEnabled();
    });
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

void chainTabOrder(const QList<QWidget*>& sections)
{
    const QList<QWidget*> order = underSections(sections, takesTab);
    for (qsizetype i = 1; i < order.size(); ++i) {
        QWidget::setTabOrder(order[i - 1], order[i]);
    }
}

}  // namespace tolvane
