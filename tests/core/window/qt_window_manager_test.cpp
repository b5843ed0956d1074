/*
 * Drives the real manager against a live QWidget while a listener counts what it reports: a
 * refused close reaches the listener and leaves the window open, an allowed one goes through
 * without a report.
 */
#include "core/window/qt_window_manager.h"

#include "testing/coro/wait_for_task.h"

#include <gtest/gtest.h>

using namespace tolvane;

namespace {

struct CountingListener : WindowListener {
    void onWindowClose() override { ++closes; }
    void onWindowMoved() override { ++moves; }
    int closes = 0;
    int moves = 0;
};

}  // namespace

TEST(QtWindowManager, InterceptsCloseOnlyWhenAsked)
{
    QWidget window;
    QtWindowManager manager(&window);
    CountingListener listener;
    manager.addListener(&listener);
    window.show();

    tolvane::testing::waitForTask(manager.setPreventClose(true));
    EXPECT_FALSE(window.close());
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(listener.closes, 1);

    manager.setPosition(QPoint(30, 40));
    EXPECT_GE(listener.moves, 1);

    tolvane::testing::waitForTask(manager.setPreventClose(false));
    EXPECT_TRUE(window.close());
    // Still 1, because with interception off the close goes through unreported.
    EXPECT_EQ(listener.closes, 1);
}
