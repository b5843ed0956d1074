#pragma once

// The theme's style sheet, set on the parts of a window instead of on the window itself, so that a
// theme switch leaves out the pages kept hidden behind the one in front until they are shown. A
// style sheet set on a widget restyles every widget under it, shown or hidden: set on the app's
// window, a switch restyled the widgets of every page ever visited, nearly ten for each one seen.
//
// The widgets from the window down to each page stack (the trunk) carry none of the theme's rules;
// every other child of a trunk widget (a region: a page, the sidebar, the top bar, a dialog)
// carries the sheet, followed by any sheet of its own. A region out of sight takes a new sheet
// when it is next shown, or when a window of its own (a dialog, a menu, a file dialog parented to
// one of its widgets) is polished or shown first. The trunk's widgets are plain containers: the
// one rule of the sheet that reaches them, the text colour, is the window palette's too
// (styledTrunkWidgets() checks it). The window itself keeps a sheet of no rules, so that the
// whole window is styled by one style object as before (see the constructor).
//
//   ThemeSheetRegions regions(window, sheet);
//   regions.splitAt(pageStack);   // the stack and the widgets above it join the trunk
//   regions.setSheet(nextSheet);  // the regions in sight restyle now, the others when shown

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace tolvane {

class ThemeSheetRegions : public QObject {
public:
    // Takes the sheet off the window and sets it on the window's children.
    ThemeSheetRegions(QWidget* window, QString sheet);

    void setSheet(const QString& sheet);
    // `widget` and every widget between it and the window join the trunk, in this window and in
    // any window it is later placed in; their children that do not lead to another split become
    // regions. Marking a widget before it is in a window is enough.
    static void markSplit(QWidget* widget);
    void splitAt(QWidget* widget);

    bool isTrunk(const QWidget* widget) const;
    // The regions that wait to be shown to take the sheet in force.
    int staleRegionCount() const { return int(stale_.size()); }
    // The trunk's widgets below the window that a rule of the sheet would style beyond the text
    // colour, by class name and object name; such a widget loses its look under the split. For
    // tests: none is expected.
    QStringList styledTrunkWidgets() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Region {
        QString given;   // the sheet last set on it
        QString own;     // the sheet it set itself, kept after the theme's
    };

    void joinTrunk(QWidget* widget);
    void adopt(QWidget* child);
    void makeRegion(QWidget* region);
    void restyle(QWidget* region);
    void apply(QWidget* region, Region& entry);
    void markStale(QWidget* region);
    void watchWindowsWhileStale();
    void restyleStaleAround(QWidget* window);
    void forget(QObject* widget);

    QPointer<QWidget> window_;
    QString sheet_;
    QSet<QWidget*> trunk_;
    QHash<QWidget*, Region> regions_;
    QSet<QWidget*> stale_;
    // Set while a region's sheet is being set here, so that its own change is not taken for the
    // region's.
    bool applying_ = false;
    // The application-wide filter that sees the windows stale regions open; installed only while
    // there are stale regions.
    bool watchingWindows_ = false;
};

}  // namespace tolvane
