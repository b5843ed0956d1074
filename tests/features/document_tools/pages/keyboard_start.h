#pragma once

// A run started as a keyboard user starts it: the tool's start button (found by its key) takes
// the focus in its active window and Space is pressed on it. Fails the test when it cannot.
//
//   QPushButton* start = startFromTheKeyboard(page, MCPDebugKeys::documentToolAction(tool, "start"));

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace tolvane::test {

inline QPushButton* startFromTheKeyboard(QWidget* page, const QString& key)
{
    QWidget* window = page->window();
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    auto* start = page->findChild<QPushButton*>(key);
    EXPECT_NE(start, nullptr);
    if (!start) {
        return nullptr;
    }
    start->setFocus();
    EXPECT_TRUE(start->hasFocus());
    QTest::keyClick(start, Qt::Key_Space);
    return start;
}

// The start button of `page` pressed with the mouse, as a user who last used `before` (pressed
// earlier, and so the control with the focus) does, in a window that is not the active one: a
// click activates no window of its own, and a desktop without a window manager (or one whose
// dialog just closed) leaves none active. `window()->focusWidget()` then says where the focus is.
// `elsewhere` is shown and made the active window meanwhile; the test owns it, so that it goes
// before the application does.
inline QPushButton* startWithTheMouse(QWidget* page, const QString& key, const QString& before, QWidget& elsewhere)
{
    QWidget* window = page->window();
    auto* earlier = page->findChild<QWidget*>(before);
    EXPECT_NE(earlier, nullptr) << before.toStdString();
    if (earlier) {
        earlier->setFocus(Qt::MouseFocusReason);
    }
    elsewhere.resize(200, 100);
    elsewhere.show();
    elsewhere.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
    EXPECT_NE(QApplication::activeWindow(), window);
    auto* start = page->findChild<QPushButton*>(key);
    EXPECT_NE(start, nullptr);
    if (!start) {
        return nullptr;
    }
    QTest::mouseClick(start, Qt::LeftButton);
    return start;
}

// Where the focus of the window of `widget` is, for a failure message.
inline std::string windowFocusName(QWidget* widget)
{
    QWidget* focused = widget->window()->focusWidget();
    return focused ? focused->objectName().toStdString() : "none";
}

// What has the focus, for a failure message.
inline std::string focusedName()
{
    QWidget* focused = QApplication::focusWidget();
    return focused ? focused->objectName().toStdString() : "none";
}

}  // namespace tolvane::test
