#pragma once

// What a keyboard user meets walking a window with Tab: each stop the focus reaches, once, in
// order, with the name a screen reader says for it and whether the window looks different around
// it once the focus is there (the focus is drawn).
//
//   for (const FocusStop& stop : walkFocus(&window, 80)) EXPECT_TRUE(stop.drawn) << stop.where;

#include <QPointer>
#include <QString>
#include <QList>

class QWidget;

namespace tolvane::test {

struct FocusStop {
    QPointer<QWidget> widget;
    QString name;   // the accessible name
    QString where;  // class and key, for a failure message
    bool drawn = false;
};

// Tabs from the window's current focus until it comes back to a stop it met, at most `limit` times.
QList<FocusStop> walkFocus(QWidget* window, int limit);

}  // namespace tolvane::test
