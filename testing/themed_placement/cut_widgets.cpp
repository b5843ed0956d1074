#include "testing/themed_placement/cut_widgets.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QToolButton>
#include <QWidget>

namespace tolvane::test {

namespace {

// Rounding between a layout's share and the widget's own edge.
constexpr int kRounding = 1;

QString nameOf(const QWidget* widget)
{
    QString name = widget->objectName();
    if (name.isEmpty()) {
        if (const auto* label = qobject_cast<const QLabel*>(widget)) {
            name = label->text().simplified().left(40);
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
            name = button->text().simplified().left(40);
        }
    }
    return QString::fromLatin1(widget->metaObject()->className()) + QLatin1Char(' ') + name;
}

QRect inWindow(const QWidget* widget)
{
    return QRect(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size());
}

// The scroll area `widget` is the view of, if any.
const QAbstractScrollArea* areaViewedBy(const QWidget* widget)
{
    const auto* area = qobject_cast<const QAbstractScrollArea*>(widget->parentWidget());
    return area && area->viewport() == widget ? area : nullptr;
}

bool scrolls(const QScrollBar* bar, Qt::ScrollBarPolicy policy)
{
    return policy != Qt::ScrollBarAlwaysOff && bar->maximum() > bar->minimum();
}

// How far `shown` reaches past `edge` on each side, as "12 px below", empty when within.
QString pastEdge(const QRect& shown, const QRect& edge)
{
    QStringList sides;
    const auto side = [&sides](int past, const char* where) {
        if (past > kRounding) {
            sides << QStringLiteral("%1 px %2").arg(past).arg(QLatin1String(where));
        }
    };
    side(edge.top() - shown.top(), "above");
    side(shown.bottom() - edge.bottom(), "below");
    side(edge.left() - shown.left(), "left");
    side(shown.right() - edge.right(), "right");
    return sides.join(QStringLiteral(", "));
}

// Why `widget` is not seen whole where it stands, empty when it is.
QString cutOf(const QWidget* widget)
{
    QRect shown = inWindow(widget);
    if (shown.isEmpty()) {
        return QString();
    }
    for (const QWidget* up = widget->parentWidget(); up != nullptr; up = up->isWindow() ? nullptr : up->parentWidget()) {
        const QRect edge = up->isWindow() ? up->rect() : inWindow(up);
        const bool cutAcross = edge.top() - shown.top() > kRounding || shown.bottom() - edge.bottom() > kRounding;
        const bool cutAlong = edge.left() - shown.left() > kRounding || shown.right() - edge.right() > kRounding;
        if (!cutAcross && !cutAlong) {
            continue;
        }
        const QString past = pastEdge(shown, edge);
        if (const QAbstractScrollArea* area = areaViewedBy(up)) {
            const bool acrossShown = !cutAcross || scrolls(area->verticalScrollBar(), area->verticalScrollBarPolicy());
            const bool alongShown = !cutAlong || scrolls(area->horizontalScrollBar(), area->horizontalScrollBarPolicy());
            if (acrossShown && alongShown) {
                // What the view shows of it is what the edges further out may cut; a part
                // scrolled out of sight altogether is in reach of the scroll bar.
                shown &= edge;
                if (shown.isEmpty()) {
                    return QString();
                }
                continue;
            }
            return QStringLiteral("%1 past the view of %2, which cannot scroll it into sight").arg(past, nameOf(area));
        }
        return QStringLiteral("%1 past %2 (%3×%4)").arg(past, nameOf(up)).arg(edge.width()).arg(edge.height());
    }
    return QString();
}

// Why the text of `widget` is not seen whole for its height, empty when it is.
QString lowTextOf(const QWidget* widget)
{
    const int line = widget->fontMetrics().height();
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        if (label->wordWrap() || label->text().trimmed().isEmpty()) {
            return QString();
        }
        const QMargins margins = label->contentsMargins();
        const int needed = qMin(label->minimumSizeHint().height(), line + margins.top() + margins.bottom());
        if (label->height() + kRounding < needed) {
            return QStringLiteral("%1 of %2 px high").arg(label->height()).arg(needed);
        }
        return QString();
    }
    const auto* button = qobject_cast<const QAbstractButton*>(widget);
    // Tool buttons are the icon buttons, whose text is a glyph's name in the icon font.
    if (button == nullptr || qobject_cast<const QToolButton*>(widget) || button->text().trimmed().isEmpty()) {
        return QString();
    }
    if (button->height() + kRounding < line) {
        return QStringLiteral("%1 of %2 px high").arg(button->height()).arg(line);
    }
    return QString();
}

bool underOneOf(const QWidget* widget, const QSet<const QWidget*>& named)
{
    for (const QWidget* up = widget->parentWidget(); up != nullptr && !up->isWindow(); up = up->parentWidget()) {
        if (named.contains(up)) {
            return true;
        }
    }
    return false;
}

}  // namespace

QStringList cutWidgetsShown(const QWidget* root)
{
    QStringList found;
    QSet<const QWidget*> named;
    const QWidget* window = root->window();
    for (const QWidget* widget : root->findChildren<QWidget*>()) {
        if (!widget->isVisible() || widget->window() != window || underOneOf(widget, named)) {
            continue;
        }
        QString cut = lowTextOf(widget);
        if (cut.isEmpty()) {
            cut = cutOf(widget);
        }
        if (!cut.isEmpty()) {
            found << nameOf(widget) + QStringLiteral(": ") + cut;
            named.insert(widget);
        }
    }
    return found;
}

QString cutOnceScrolledTo(QWidget* widget)
{
    // The innermost area first: an outer one then scrolls to where the inner one has put it.
    for (QWidget* up = widget->parentWidget(); up != nullptr && !up->isWindow(); up = up->parentWidget()) {
        if (auto* area = qobject_cast<QScrollArea*>(up)) {
            area->ensureWidgetVisible(widget, 0, 0);
        }
    }
    const QRect shown = inWindow(widget);
    for (const QWidget* up = widget->parentWidget(); up != nullptr; up = up->isWindow() ? nullptr : up->parentWidget()) {
        const QString past = pastEdge(shown, up->isWindow() ? up->rect() : inWindow(up));
        if (!past.isEmpty()) {
            return past + QStringLiteral(" past ") + nameOf(up);
        }
    }
    return QString();
}

}  // namespace tolvane::test
