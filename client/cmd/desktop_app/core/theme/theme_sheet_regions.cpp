#include "core/theme/theme_sheet_regions.h"

#include <QChildEvent>
#include <QEvent>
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
        } else if (!stale_.contains(region)) {
            stale_.insert(region);
            region->installEventFilter(this);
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
        // would be restyled again by its going.
        if (widget->styleSheet() == it.value()) {
            widget->setStyleSheet(QString());
        }
        regions_.erase(it);
        stale_.remove(widget);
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
    // A widget with a sheet of its own keeps it: a widget's sheet cannot hold the theme's rules
    // under its own without changing which of them win.
    if (!region->styleSheet().isEmpty() && region->styleSheet() != sheet_) {
        return;
    }
    connect(region, &QObject::destroyed, this, &ThemeSheetRegions::forget);
    regions_.insert(region, sheet_);
    if (region->styleSheet() != sheet_) {
        region->setStyleSheet(sheet_);
    }
}

void ThemeSheetRegions::restyle(QWidget* region)
{
    if (stale_.remove(region)) {
        region->removeEventFilter(this);
    }
    const auto it = regions_.find(region);
    if (it == regions_.end()) {
        return;
    }
    if (region->styleSheet() != it.value()) {
        // It has set a sheet of its own since: it keeps it.
        disconnect(region, &QObject::destroyed, this, &ThemeSheetRegions::forget);
        regions_.erase(it);
        return;
    }
    it.value() = sheet_;
    region->setStyleSheet(sheet_);
}

void ThemeSheetRegions::forget(QObject* widget)
{
    // Only the address is compared: the widget is being destroyed.
    auto* gone = static_cast<QWidget*>(widget);
    regions_.remove(gone);
    trunk_.remove(gone);
    stale_.remove(gone);
}

bool ThemeSheetRegions::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ChildAdded) {
        QObject* child = static_cast<QChildEvent*>(event)->child();
        if (child->isWidgetType() && trunk_.contains(static_cast<QWidget*>(watched))) {
            adopt(static_cast<QWidget*>(child));
        }
    } else if (event->type() == QEvent::Show && stale_.contains(static_cast<QWidget*>(watched))) {
        restyle(static_cast<QWidget*>(watched));
    }
    return false;
}

}  // namespace tolvane
