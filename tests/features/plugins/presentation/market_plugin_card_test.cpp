// The market card: its install status badge and one action, the rating, download count and tag
// row, and the compact layout below 600 pixels of width.

#include "features/plugins/presentation/market/market_plugin_card.h"

#include "core/theme/app_theme.h"
#include "core/widgets/text/elided_label.h"
#include "testing/themed_placement/themed_placement.h"
#include "testing/shown_language/shown_in_english_check.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace tolvane {
namespace {

using test::ThemedPlacement;

MarketPlugin entry(bool installed, bool updateAvailable)
{
    MarketPlugin plugin;
    plugin.info.pluginId = QStringLiteral("vlm");
    plugin.info.name = QStringLiteral("视觉理解");
    plugin.info.version = QStringLiteral("2.1.0");
    plugin.info.description = QStringLiteral("本地图像理解与描述");
    plugin.info.tags = {QStringLiteral("视觉"), QStringLiteral("本地"), QStringLiteral("多模态")};
    // Chosen halfway between two decimals: 4.25 must be shown as 4.3, which tells rounding half up
    // from rounding to the even digit.
    plugin.rating = 4.25;
    plugin.ratingCount = 120;
    plugin.downloadCount = 15'300;
    plugin.packageSize = 1536LL * 1024 * 1024;
    plugin.installed = installed;
    plugin.updateAvailable = updateAvailable;
    return plugin;
}

const ThemeData& theme()
{
    // Built once on first use and then shared; callers get a reference that stays valid for the
    // whole run.
    static const ThemeData light = AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
    return light;
}

TEST(MarketPluginCard, TheBadgeAndTheActionFollowTheInstallState)
{
    // These texts are the plugin's own data and not wording of the card, so they are declared as
    // such before the card is shown.
    test::allowShownData({QStringLiteral("视觉理解")});
    test::allowShownData({QStringLiteral("本地图像理解与描述"), QStringLiteral("视觉")});
    struct Case {
        bool installed;
        bool updateAvailable;
        const char* badge;
        const char* actionKey;
        const char* actionText;
        const char* callback;
    } cases[] = {
        {false, false, "未安装", "plugin_market_install_vlm", "安装", "install"},
        {true, false, "已安装", "plugin_market_uninstall_vlm", "卸载", "uninstall"},
        {true, true, "有可用更新", "plugin_market_update_vlm", "更新", "update"},
        // The badge tests the update first, the button the installation first.
        {false, true, "有可用更新", "plugin_market_install_vlm", "安装", "install"},
    };
    for (const auto& c : cases) {
        // The callbacks append and do not assign, so a click that also reached the card would
        // leave "installtap" here and fail the comparison.
        QString called;
        auto* card = new MarketPluginCard(entry(c.installed, c.updateAvailable),
            {.onInstall = [&called] { called += "install"; },
                .onUninstall = [&called] { called += "uninstall"; },
                .onUpdate = [&called] { called += "update"; },
                .onTap = [&called] { called += "tap"; }});
        ThemedPlacement placed(card, theme());
        EXPECT_EQ(card->statusText(), c.badge);
        QWidget* badge = card->findChild<QWidget*>("plugin_market_status");
        ASSERT_TRUE(badge);
        EXPECT_EQ(badge->accessibleName(), c.badge) << "assistive technology reads the text only";
        EXPECT_EQ(card->findChild<QLabel*>("plugin_market_status_text")->text(), c.badge);
        // The button's key depends on the action, so a button that showed the right text under
        // another action's key would not be found.
        QPushButton* action = card->findChild<QPushButton*>(c.actionKey);
        ASSERT_TRUE(action) << c.actionKey;
        EXPECT_EQ(action, card->actionButton());
        EXPECT_EQ(action->text(), c.actionText);
        action->click();
        EXPECT_EQ(called, c.callback) << "the button runs its own action, not the card's tap";
    }
}

TEST(MarketPluginCard, DownloadCountsReadInThousandsAndMillionsWithOneDecimal)
{
    // The unit is chosen before rounding: 999999 is below a million, so it is divided by 1000 and
    // 999.999 becomes "1000.0K". Halves go up, 1250 giving 1.25 and then "1.3K", while 12340000
    // gives 12.34 and "12.3M". Below 1000 the plain number is shown.
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "0"}, {999, "999"}, {1'000, "1.0K"}, {1'500, "1.5K"}, {1'250, "1.3K"},
        {999'999, "1000.0K"}, {1'000'000, "1.0M"}, {12'340'000, "12.3M"},
    };
    for (const auto& [count, text] : cases) {
        EXPECT_EQ(formatMarketDownloadCount(count), text) << count;
    }
}

TEST(MarketPluginCard, TheStatsRowShowsTheRatingTheDownloadsAndTheFirstTwoTags)
{
    test::allowShownData({QStringLiteral("视觉理解")});
    test::allowShownData({QStringLiteral("本地图像理解与描述"), QStringLiteral("视觉")});
    auto* card = new MarketPluginCard(entry(false, false), {});
    ThemedPlacement placed(card, theme());
    // Wide enough to stay clear of the compact layout, which starts below 600.
    placed.view()->window()->resize(800, 240);
    EXPECT_EQ(card->ratingText(), "4.3 (120)");
    EXPECT_EQ(card->downloadText(), "15.3K");
    EXPECT_EQ(card->findChild<QWidget*>("plugin_market_rating")->accessibleName(), "4.3 (120)");
    EXPECT_EQ(card->findChild<QWidget*>("plugin_market_downloads")->accessibleName(), "15.3K");
    QStringList chips;
    for (const QWidget* chip : card->findChildren<QWidget*>("plugin_market_tag")) {
        chips << chip->accessibleName();
    }
    // The entry has three tags; the third gets no chip.
    EXPECT_EQ(chips, QStringList({"视觉", "本地"}));
    EXPECT_EQ(card->findChild<QLabel*>("plugin_market_version")->text(), "v2.1.0");
    // Compared with the plugin's own formatter and not with a fixed text, so this checks that the
    // label shows that value and not how sizes are written.
    EXPECT_EQ(card->findChild<QLabel*>("plugin_market_size")->text(), entry(false, false).formattedPackageSize());

    MarketPlugin untagged = entry(false, false);
    untagged.info.tags.clear();
    auto* bare = new MarketPluginCard(untagged, {});
    ThemedPlacement placedBare(bare, theme());
    EXPECT_TRUE(bare->findChildren<QWidget*>("plugin_market_tag").isEmpty());
}

TEST(MarketPluginCard, BelowSixHundredPixelsTheNameTakesFourLinesAndTheActionMovesUnderTheVersion)
{
    test::allowShownData({QStringLiteral("视觉理解")});
    test::allowShownData({QStringLiteral("本地图像理解与描述"), QStringLiteral("视觉")});
    auto* card = new MarketPluginCard(entry(false, false), {});
    ThemedPlacement placed(card, theme());
    // The button and the version label may sit in different parent widgets, so both positions are
    // mapped into the card's coordinates before they are compared.
    const auto actionTop = [card] { return card->actionButton()->mapTo(card, QPoint(0, 0)).y(); };
    const auto versionBottom = [card] {
        const QLabel* version = card->findChild<QLabel*>("plugin_market_version");
        return version->mapTo(card, QPoint(0, version->height())).y();
    };

    placed.view()->window()->resize(800, 260);
    // The resize and the new layout are delivered as events; without handling them the positions
    // would still be those of the old width.
    QCoreApplication::processEvents();
    EXPECT_FALSE(card->compact());
    EXPECT_EQ(card->nameMaxLines(), 2);
    EXPECT_LT(actionTop(), versionBottom()) << "wide: the action sits at the right end of the header";
    EXPECT_TRUE(test::saveTestScreenshot(placed.frame(), "plugin_market_card_wide.png"));

    placed.view()->window()->resize(420, 320);
    QCoreApplication::processEvents();
    EXPECT_TRUE(card->compact());
    EXPECT_EQ(card->nameMaxLines(), 4);
    EXPECT_GE(actionTop(), versionBottom()) << "compact: the action sits below the version row";
    const QPushButton* action = card->actionButton();
    // The right edge of the button must lie past the middle of the card, which is enough to rule
    // out a button placed at the left.
    EXPECT_GT(action->mapTo(card, QPoint(action->width(), 0)).x(), card->width() / 2) << "aligned right";
    EXPECT_TRUE(test::saveTestScreenshot(placed.frame(), "plugin_market_card_compact.png"));

    // Back to the first size: a layout that switched to compact once and stayed there would still
    // report four lines.
    placed.view()->window()->resize(800, 260);
    QCoreApplication::processEvents();
    EXPECT_EQ(card->nameMaxLines(), 2) << "the layout follows the width both ways";
}

TEST(MarketPluginCard, ATapOnTheCardOpensItsDetails)
{
    test::allowShownData({QStringLiteral("视觉理解")});
    test::allowShownData({QStringLiteral("本地图像理解与描述"), QStringLiteral("视觉")});
    int taps = 0;
    auto* card = new MarketPluginCard(entry(true, false), {.onTap = [&taps] { ++taps; }});
    ThemedPlacement placed(card, theme());
    placed.view()->window()->resize(800, 240);
    QCoreApplication::processEvents();
    EXPECT_EQ(card->toolTip(), "视觉理解");
    // The point lies 8 pixels above the lower edge, away from the action button, so the click
    // lands on the card itself.
    QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(120, card->height() - 8));
    EXPECT_EQ(taps, 1);
    // Key events go to the widget in focus in normal use, so the card takes the focus before
    // Return is pressed; the key must run the same onTap as the mouse.
    card->setFocus();
    QTest::keyClick(card, Qt::Key_Return);
    EXPECT_EQ(taps, 2) << "the card is one focusable tap target";
}

} // namespace
} // namespace tolvane
