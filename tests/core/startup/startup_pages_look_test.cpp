// The start-up pages show before the app's theme host exists, yet they wear the design system:
// the failure page's retry is the theme's filled button in the primary colour of the start-up
// seed, not a grey platform button.

#include "core/startup/gate/startup_failure_page.h"
#include "core/startup/gate/startup_theme.h"
#include "core/theme/theme_host.h"
#include "testing/shown_language/shown_in_english_check.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPushButton>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

TEST(StartupPagesLook, FailurePageRetryIsTheFilledButtonOfTheStartupTheme)
{
    // The start-up failure page shows before any table can load: it says everything in both languages.
    test::allowShownData({QStringLiteral("启动准备失败"), QStringLiteral("启动资源加载失败，请重试"), QStringLiteral("重试"),
                          QStringLiteral("必须为绝对路径")});
    StartupFailurePage page([] {});
    page.resize(900, 700);
    page.show();
    QCoreApplication::processEvents();
    const ThemeHost* host = ThemeHost::hostOf(&page);
    ASSERT_NE(host, nullptr);
    const QColor primary = host->theme().colorScheme.primary;

    QPushButton* retry = page.retryButton();
    const QImage image = retry->grab().toImage();
    // A pixel inside the button, clear of its rounded corners and its label.
    const QColor fill = image.pixelColor(6, image.height() / 2);
    EXPECT_LE(std::abs(fill.red() - primary.red()) + std::abs(fill.green() - primary.green()) +
                  std::abs(fill.blue() - primary.blue()),
              24)
        << fill.name().toStdString() << " against " << primary.name().toStdString();
    EXPECT_FALSE(retry->icon().isNull());

    const QString dir = qEnvironmentVariable("TOLVANE_TEST_BIN_DIR");
    if (!dir.isEmpty()) {
        page.grab().save(QDir(dir).absoluteFilePath(QStringLiteral("../startup_failure_page.png")));
    }
}

}  // namespace
}  // namespace tolvane
