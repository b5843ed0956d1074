#include "core/theme/theme_sheet_regions.h"

#include "core/theme/restyle_batch.h"
#include "core/theme/sheet_rule_match.h"

#include <QApplication>
#include <QChildEvent>
#include <QEvent>
#include <QScopedValueRollback>
#include <QStyle>

namespace tolvane {

namespace {

// The widgets marked as splits, in every window: a page stack is marked while it is built, before
// it is placed in a window.
QSet<const QWidget*>& splits()
{
    static QSet<const QWidget*> splits;
    return splits;
}

// Hidden in a shown window. A widget whose window is not shown (being built, in a test, drawn off
// screen) may be drawn at any time, so it takes a new sheet at once.
bool outOfSight(const QWidget* widget)
{
    return !widget->isVisible() && widget->window()->isVisible();
}

}  // namespace

void ThemeSheetRegions::markSplit(QWidget* widget)
{
    if (!splits().contains(widget)) {
        splits().insert(widget);
        QObject::connect(widget, &QObject::destroyed, [widget] { splits().remove(widget); });
    }
}

ThemeSheetRegions::ThemeSheetRegions(QWidget* window, QString sheet)
    : QObject(window), window_(window), sheet_(std::move(sheet))
{
    // The window keeps a sheet of no rules that never changes: every widget under it is then
    // styled by the one style object Qt makes for the window's sheet, and the regions' sheets
    // are taken by that object too. With a style object of its own per region, a widget measured
    // while another region is restyled (a layout pass reaching across the window) was measured
    // by the platform style, without the sheet, and kept that size.
    window->setStyleSheet(QStringLiteral("/* The theme's rules are set on the window's parts. */"));
    joinTrunk(window);
}

bool ThemeSheetRegions::isTrunk(const QWidget* widget) const
{
    if (widget == window_ || trunk_.contains(const_cast<QWidget*>(widget))) {
        return true;
    }
    for (const QWidget* split : splits()) {
        if (split == widget || widget->isAncestorOf(split)) {
            return true;
        }
    }
    return false;
}

void ThemeSheetRegions::splitAt(QWidget* widget)
{
    markSplit(widget);
    if (!window_ || (widget != window_ && !window_->isAncestorOf(widget))) {
        return;
    }
    // The first widget on the way down from the window that is not in the trunk yet is a region
    // or lies in one; it joins the trunk, and the rest of the way with it.
    QList<QWidget*> way;
    for (QWidget* w = widget; w != window_; w = w->parentWidget()) {
        way.prepend(w);
    }
    for (QWidget* w : way) {
        if (!trunk_.contains(w)) {
            joinTrunk(w);
            return;
        }
    }
}

void ThemeSheetRegions::setSheet(const QString& sheet)
{
    sheet_ = sheet;
    // The trunk's widgets below the window are styled by the window's sheet, which keeps the
    // palette a widget had when it was polished: polished again, they take the window's new
    // palette (set on the window itself, which is left as it is) and hand it down.
    for (QWidget* widget : std::as_const(trunk_)) {
        if (widget != window_) {
            widget->style()->polish(widget);
        }
    }
    const QList<QWidget*> regions = regions_.keys();
    for (QWidget* region : regions) {
        if (!outOfSight(region)) {
            restyle(region);
        } else {
            markStale(region);
        }
    }
}

QStringList ThemeSheetRegions::styledTrunkWidgets() const
{
    QStringList styled;
    for (const QWidget* widget : trunk_) {
        if (widget == window_) {
            continue;
        }
        const QStringList rules = sheetRulesStyling(sheet_, widget);
        if (!rules.isEmpty()) {
            styled.append(QString::fromLatin1(widget->metaObject()->className()) + QLatin1Char('#') +
                          widget->objectName() + QStringLiteral(": ") + rules.join(QStringLiteral(", ")));
        }
    }
    styled.sort();
    return styled;
}

void ThemeSheetRegions::markStale(QWidget* region)
{
    stale_.insert(region);
    watchWindowsWhileStale();
}

// A window opened from inside a stale region (a dialog or menu of a page kept behind) is polished
// and shown while the region stays hidden; it takes the region's sheet, so the region must take
// the new one first. Only the application sees every window as it is polished.
void ThemeSheetRegions::watchWindowsWhileStale()
{
    if (stale_.isEmpty() == watchingWindows_) {
        watchingWindows_ = !stale_.isEmpty();
        if (watchingWindows_) {
            qApp->installEventFilter(this);
        } else {
            qApp->removeEventFilter(this);
        }
    }
}

void ThemeSheetRegions::restyleStaleAround(QWidget* window)
{
    for (QWidget* above = window->parentWidget(); above != nullptr; above = above->parentWidget()) {
        if (stale_.contains(above)) {
            restyle(above);
            return;
        }
    }
}

void ThemeSheetRegions::joinTrunk(QWidget* widget)
{
    if (trunk_.contains(widget)) {
        return;
    }
    if (const auto it = regions_.constFind(widget); it != regions_.cend()) {
        // Its sheet goes before its children take theirs: the other way round, each of them
        // would be restyled again by its going. A sheet of its own stays.
        const Region entry = it.value();
        regions_.erase(it);
        stale_.remove(widget);
        if (widget->styleSheet() == entry.given) {
            const QScopedValueRollback applying(applying_, true);
            widget->setStyleSheet(entry.own);
        }
    } else {
        connect(widget, &QObject::destroyed, this, &ThemeSheetRegions::forget);
    }
    trunk_.insert(widget);
    widget->installEventFilter(this);
    const QObjectList children = widget->children();
    for (QObject* child : children) {
        if (child->isWidgetType()) {
            adopt(static_cast<QWidget*>(child));
        }
    }
}

void ThemeSheetRegions::adopt(QWidget* child)
{
    if (isTrunk(child)) {
        joinTrunk(child);
    } else {
        makeRegion(child);
    }
}

void ThemeSheetRegions::makeRegion(QWidget* region)
{
    if (regions_.contains(region)) {
        return;
    }
    // A widget with a sheet of its own keeps it, after the theme's: its rules win where both style
    // the same thing with selectors of equal weight, and the theme's rules still reach the rest.
    const QString current = region->styleSheet();
    connect(region, &QObject::destroyed, this, &ThemeSheetRegions::forget);
    // Watched for a sheet it sets itself later, which would otherwise take the place of the theme's.
    region->installEventFilter(this);
    apply(region, *regions_.insert(region, Region{QString(), current == sheet_ ? QString() : current}));
}

void ThemeSheetRegions::restyle(QWidget* region)
{
    stale_.remove(region);
    watchWindowsWhileStale();
    const auto it = regions_.find(region);
    if (it == regions_.end()) {
        return;
    }
    if (region->styleSheet() != it->given) {
        // It has set a sheet of its own since.
        it->own = region->styleSheet();
    }
    apply(region, *it);
}

void ThemeSheetRegions::apply(QWidget* region, Region& entry)
{
    entry.given = entry.own.isEmpty() ? sheet_ : sheet_ + QLatin1Char('\n') + entry.own;
    if (region->styleSheet() != entry.given) {
        const RestyleBatch batch;
        const QScopedValueRollback applying(applying_, true);
        region->setStyleSheet(entry.given);
    }
}

void ThemeSheetRegions::forget(QObject* widget)
{
    // Only the address is compared: the widget is being destroyed.
    auto* gone = static_cast<QWidget*>(widget);
    regions_.remove(gone);
    trunk_.remove(gone);
    stale_.remove(gone);
    watchWindowsWhileStale();
}

bool ThemeSheetRegions::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ChildAdded: {
        QObject* child = static_cast<QChildEvent*>(event)->child();
        if (child->isWidgetType() && trunk_.contains(static_cast<QWidget*>(watched))) {
            adopt(static_cast<QWidget*>(child));
        }
        break;
    }
    case QEvent::StyleChange: {
        // A region that set a sheet of its own: the theme's goes back in front of it.
        if (applying_ || !watched->isWidgetType()) {
            break;
        }
        auto* region = static_cast<QWidget*>(watched);
        if (const auto it = regions_.constFind(region); it != regions_.cend() && region->styleSheet() != it->given) {
            restyle(region);
        }
        break;
    }
    case QEvent::Polish:
    case QEvent::Show:
        if (watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (stale_.contains(widget)) {
                if (event->type() == QEvent::Show) {
                    restyle(widget);
                }
            } else if (widget->isWindow() && !stale_.isEmpty()) {
                restyleStaleAround(widget);
            }
        }
        break;
    default:
        break;
    }
    return false;
}

}  // namespace tolvane
