/*
 * Drives real Tab key events through a window and records each widget that takes the focus. At
 * each stop it takes the window's picture with and without the focus and compares the area around
 * the widget. The focus is then put back, because the next Tab starts from it.
 */
#include "testing/themed_placement/focus_walk.h"

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QTest>
#include <QWidget>

namespace tolvane::test {

namespace {

void settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// The part of the window around `widget`, where its focus is drawn.
QImage around(QWidget* window, QWidget* widget, const QImage& shot)
{
    const double ratio = shot.devicePixelRatio();
    const QRect area = QRect(widget->mapTo(window, QPoint(0, 0)), widget->size()).adjusted(-5, -5, 5, 5);
    // Widget geometry is in logical pixels, the picture in device pixels: at ratio 2, a 100×20
    // widget at (10, 10) grows to 110×30 at (5, 5) and is copied as 220×60 at (10, 10).
    const QRect pixels(int(area.x() * ratio), int(area.y() * ratio), int(area.width() * ratio), int(area.height() * ratio));
    return shot.copy(pixels.intersected(shot.rect()));
}

QString describe(const QWidget* widget)
{
    QString where = QString::fromLatin1(widget->metaObject()->className());
    for (const QWidget* up = widget; up; up = up->parentWidget()) {
        if (!up->objectName().isEmpty()) {
            where += QStringLiteral(" in ") + up->objectName();
            break;
        }
    }
    return where;
}

}  // namespace

QList<FocusStop> walkFocus(QWidget* window, int limit)
{
    QList<FocusStop> stops;
    QList<QWidget*> met;
    for (int step = 0; step < limit; ++step) {
        QWidget* from = QApplication::focusWidget();
        QTest::keyClick(from ? from : window, Qt::Key_Tab);
        settle();
        QWidget* now = QApplication::focusWidget();
        // The starting widget is not in `met`, so it is recorded when the walk returns to it: from
        // A in a ring A, B, C the stops are B, C, A.
        if (!now || met.contains(now))
            break;
        met.append(now);
        FocusStop stop;
        stop.widget = now;
        stop.where = describe(now);
        if (QAccessibleInterface* face = QAccessible::queryAccessibleInterface(now))
            stop.name = face->text(QAccessible::Name);
        // The same moment without the focus: what differs around the control is its focus.
        const QImage focused = window->grab().toImage();
        now->clearFocus();
        settle();
        const QImage unfocused = window->grab().toImage();
        now->setFocus(Qt::TabFocusReason);
        settle();
        stop.drawn = around(window, now, focused) != around(window, now, unfocused);
        stops.append(stop);
    }
    return stops;
}

}  // namespace tolvane::test
