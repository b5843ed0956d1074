#pragma once

// Works the real app's screens from inside its process, as a user would: widgets are found by
// their automation keys (object names) or class names, clicked and typed into with synthesised
// input, and the driver waits for the screen to reach a state on a nested event loop, so that the
// app's own work (start-up, streams, deferred deletes) runs as it does for a user.
//
//   bench::waitUntil([] { return bench::shown("shell_page"); }, 60000);
//   bench::click(bench::shown("user_menu_button"));

#include <QString>
#include <QWidget>

#include <functional>

namespace bench {

// The visible widget with this object name in any top-level window, or null.
QWidget* shown(const QString& objectName);
// The visible widgets of a class (its full name, "tolvane::NavigationSidebarItem") below `root`,
// top to bottom.
QList<QWidget*> shownOfClass(QWidget* root, const char* className);
// The main window: the visible top-level window holding the app's pages.
QWidget* mainWindow();

// Runs the event loop until `condition` holds or `timeoutMs` passed; returns whether it holds.
bool waitUntil(const std::function<bool()>& condition, int timeoutMs);
// Runs the event loop for `ms`.
void runFor(int ms);
// Runs the event loop until the main window has painted no frame for `quietMs` (at most
// `timeoutMs` in all).
void settle(int quietMs = 300, int timeoutMs = 5000);

// A left click in the middle of the widget.
void click(QWidget* widget);
// Types `text` into the line edit inside `field` (or `field` itself).
void type(QWidget* field, const QString& text);
// Closes every dialog layer open over the main window, top first.
void closeDialogs();

// Finds the app past its start: the onboarding pages clicked through, the shell in front.
bool reachShell(int timeoutMs = 90000);
// Signs the demo account in through the user menu's sign-in dialog.
bool signIn();
// Clicks every sidebar row once, top to bottom, closing what opens by itself; returns the rows.
QList<QWidget*> visitSidebarPages();
// The sidebar row whose object name ends with `suffix`.
QWidget* sidebarRow(const QString& suffix);

}  // namespace bench
