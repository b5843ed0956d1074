#include "core/keyboard/app_shortcut_bindings.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

using namespace tolvane;

TEST(AppShortcutBindings, KeysLeadToTheirDestinations)
{
    QWidget window;
    QStringList visited;
    AppShortcutBindings::buildActions(&window, [&visited](const QString& to) {
        visited.append(to);
        if (to == "/llm") {
            throw std::runtime_error("navigation failed");  // swallowed
        }
    });
    window.show();
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    for (const Qt::Key key : {Qt::Key_F, Qt::Key_Comma, Qt::Key_1, Qt::Key_3, Qt::Key_7, Qt::Key_9}) {
        QTest::keyClick(&window, key, Qt::ControlModifier);
    }
    EXPECT_EQ(visited, (QStringList{"/file-index", "/settings", "/", "/image-tools", "/llm",
                                    "/task-monitor"}));
    EXPECT_EQ(AppShortcutBindings::destinationOf(GoBranchIntent{9}), std::nullopt);
    EXPECT_EQ(AppShortcutBindings::destinationOf(GoBranchIntent{-1}), std::nullopt);
    EXPECT_EQ(AppShortcutBindings::destinationOf(DismissIntent{}), std::nullopt);
    EXPECT_EQ(AppShortcutBindings::intents().size(), 11);
}
