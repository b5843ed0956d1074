#include "testing/themed_placement/cut_widgets.h"

#include <QAbstractButton>
#include <QHash>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QAbstractScrollArea>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QToolButton>
#include <QWidget>

#include <algorithm>
#include <cstdlib>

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
    // What a view scrolls over is its parts; the margins of that content hold none of them.
    QRect shown = widget->parentWidget() != nullptr && areaViewedBy(widget->parentWidget()) != nullptr
                      ? QRect(widget->mapTo(widget->window(), widget->contentsRect().topLeft()), widget->contentsRect().size())
                      : inWindow(widget);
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
    // The label is drawn inside the box its sheet's padding leaves: a button given less height
    // than its sheet asks shows only the middle of its text.
    if (const auto* push = qobject_cast<const QPushButton*>(widget)) {
        QStyleOptionButton option;
        option.initFrom(push);
        option.text = push->text();
        option.icon = push->icon();
        option.iconSize = push->iconSize();
        const QRect contents = push->style()->subElementRect(QStyle::SE_PushButtonContents, &option, push);
        if (contents.height() + kRounding < line) {
            return QStringLiteral("its text in %1 of %2 px").arg(contents.height()).arg(line);
        }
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

// A pixel as it is laid over what is beneath it: a fully transparent one is no colour at all,
// whatever its colour channels hold.
QRgb laidOver(const QImage& image, int x, int y)
{
    return qPremultiply(image.pixel(x, y));
}

// The pixels that stand out from the colour most of `area` has: the strokes of a text or a glyph.
int inkIn(const QImage& image, const QRect& area)
{
    QHash<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            ++counts[laidOver(image, x, y)];
        }
    }
    QRgb ground = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            ground = it.key();
        }
    }
    constexpr int kStandsOut = 64;
    int ink = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb pixel = laidOver(image, x, y);
            const int difference = std::max({std::abs(qRed(pixel) - qRed(ground)), std::abs(qGreen(pixel) - qGreen(ground)),
                                             std::abs(qBlue(pixel) - qBlue(ground)), std::abs(qAlpha(pixel) - qAlpha(ground))});
            ink += difference >= kStandsOut;
        }
    }
    return ink;
}

// What `widget` itself draws, without its children, on a transparent ground.
QImage drawnAlone(const QWidget* widget)
{
    QImage image(widget->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const_cast<QWidget*>(widget)->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}

}  // namespace

QStringList textsDrawnOverFields(const QWidget* root)
{
    // A few pixels of a caret or a border's corner are no text.
    constexpr int kLeastText = 12;
    QStringList found;
    for (const QLineEdit* edit : root->findChildren<QLineEdit*>()) {
        const QWidget* holder = edit->parentWidget();
        if (!edit->isVisible() || holder == nullptr || edit->width() < 4 || edit->height() < 4) {
            continue;
        }
        const QRect text = edit->rect().marginsRemoved(edit->textMargins());
        if (text.isEmpty() || inkIn(drawnAlone(edit), text) < kLeastText) {
            continue;
        }
        const QImage under = drawnAlone(holder);
        const QRect place = text.translated(edit->pos()) & under.rect();
        if (!place.isEmpty() && inkIn(under, place) >= kLeastText) {
            found << nameOf(edit) + QStringLiteral(": its %1 drawn over a text of %2")
                                        .arg(edit->text().isEmpty() ? QStringLiteral("placeholder") : QStringLiteral("text"),
                                             nameOf(holder));
        }
    }
    return found;
}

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
