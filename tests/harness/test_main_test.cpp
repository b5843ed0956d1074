#include <QApplication>
#include <QGuiApplication>

#include <gtest/gtest.h>

// Widget tests rely on the shared main() having created an offscreen application.
TEST(TestHarness, RunsInsideAnOffscreenApplication)
{
    ASSERT_NE(QApplication::instance(), nullptr);
    EXPECT_EQ(QGuiApplication::platformName(), QStringLiteral("offscreen"));
}
