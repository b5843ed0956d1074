/*
 * Checks that the host's window can stand in for the application's own from the start: it has the
 * same geometry, shows the same first picture as the splash, and falls back to a plain background
 * once it has a layout.
 */
#include "runner/host/host_window.h"

#include "core/startup/gate/startup_splash_page.h"
#include "core/window/main_window_options.h"

#include <QImage>
#include <QVBoxLayout>
#include <QWindow>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

// Corners and edge midpoints: the splash's emblem covers the middle.
QList<QPoint> samplePoints(const QSize& size)
{
    // Pixels count from 0, so a size of 800 by 600 gives right 799 and bottom 599, and the top
    // midpoint is (399, 0).
    const int right = size.width() - 1;
    const int bottom = size.height() - 1;
    return {{0, 0}, {right, 0}, {0, bottom}, {right, bottom}, {right / 2, 0}, {0, bottom / 2}, {right, bottom / 2}};
}

TEST(HostWindowTest, OpensWhereAppsWindowWouldWithTheSplashsFirstFrame)
{
    HostWindow window;
    QWidget apps;
    // A bare widget given the same options serves as the reference, so the test holds when the
    // default size changes.
    applyMainWindowOptions(&apps, mainWindowOptions(std::nullopt));
    EXPECT_EQ(window.geometry(), apps.geometry());
    EXPECT_EQ(window.minimumSize(), apps.minimumSize());
    EXPECT_EQ(window.objectName(), QStringLiteral("main_window"));

    window.show();
    waitUntilExposed(window);
    ASSERT_NE(window.windowHandle(), nullptr);
    EXPECT_TRUE(window.windowHandle()->isExposed());

    StartupBrandPanel splash;
    // Equal sizes are needed for the points to match.
    splash.resize(window.size());
    const QImage first = window.grab().toImage();
    const QImage splashFirst = splash.grab().toImage();
    for (const QPoint& point : samplePoints(window.size())) {
        EXPECT_EQ(first.pixel(point), splashFirst.pixel(point)) << point.x() << "," << point.y();
    }

    // Once App lays its pages out, whatever they leave uncovered is the window's own background.
    new QVBoxLayout(&window);
    const QImage filled = window.grab().toImage();
    EXPECT_EQ(QColor(filled.pixel(0, 0)), window.palette().color(QPalette::Window));
}

}  // namespace
}  // namespace tolvane
