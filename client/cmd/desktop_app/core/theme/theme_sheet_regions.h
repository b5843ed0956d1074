#pragma once

// The theme's style sheet, set on the parts of a window instead of on the window itself, so that a
// theme switch leaves out the pages kept hidden behind the one in front until they are shown. A
// style sheet set on a widget restyles every widget under it, shown or hidden: set on the app's
// window, a switch restyled the widgets of every page ever visited, nearly ten for each one seen.
//
// The widgets from the window down to each page stack (the trunk) carry none of the theme's rules;
// every other child of a trunk widget (a region: a page, the sidebar, the top bar, a dialog)
// carries the sheet. A region out of sight takes a new sheet when it is next shown. The trunk's
// widgets are plain containers: the one rule of the sheet that reaches them, the text colour, is
// the window palette's too. The window itself keeps a sheet of no rules, so that the whole window
// is styled by one style object as before (see the constructor).
//
//   ThemeSheetRegions regions(window, sheet);
//   regions.splitAt(pageStack);   // the stack and the widgets above it join the trunk
//   regions.setSheet(nextSheet);  // the regions in sight restyle now, the others when shown

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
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

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void joinTrunk(QWidget* widget);
    void adopt(QWidget* child);
    void makeRegion(QWidget* region);
    void restyle(QWidget* region);
    void forget(QObject* widget);

    QPointer<QWidget> window_;
    QString sheet_;
    QSet<QWidget*> trunk_;
    // Each region and the sheet it was given: a region that has since set a sheet of its own is
    // left with it.
    QHash<QWidget*, QString> regions_;
    QSet<QWidget*> stale_;
};

}  // namespace tolvane
