#pragma once

// Where a pointer lands in a window, as a user's click would: on whatever lies on top at a point,
// which may be another widget than the one meant (a scrim, a sheet over it). And a page placed
// beside a stand-in for the app's sidebar, which takes part of the window as the real one does.
//
//   QWidget* row = besideAppSidebar(page, 240, &sidebar);
//   EXPECT_TRUE(reachable(field));       // nothing lies over its middle
//   ASSERT_TRUE(clickWhereShown(send));  // the press goes to what lies on top there

class QWidget;

namespace tolvane::test {

// Whether a click at the middle of `target` reaches it (or a child of it).
bool reachable(const QWidget* target);
// A left click at the middle of `target`, given to whatever lies on top there; false when nothing
// of the window is there.
bool clickWhereShown(const QWidget* target);
// A row of a stand-in for the app's sidebar, `width` wide, and `page` taking the rest.
QWidget* besideAppSidebar(QWidget* page, int width, QWidget** appSidebar = nullptr);

}  // namespace tolvane::test
