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

// What has the focus, for a failure message.
inline std::string focusedName()
{
    QWidget* focused = QApplication::focusWidget();
    return focused ? focused->objectName().toStdString() : "none";
}

}  // namespace tolvane::test
