#include "features/image_tools/presentation/navigation/image_tools_page.h"
#include "features/image_tools/presentation/pages/full/full_image_tool_card.h"
#include "features/image_tools/presentation/pages/full/image_tool_catalogue.h"
#include "features/image_tools/presentation/pages/full/image_tools_full_page.h"
#include "features/image_tools/presentation/pages/image_batch_watermark/image_batch_watermark_page.h"
#include "features/image_tools/presentation/pages/image_watermark/image_watermark_page.h"
#include "features/image_tools/presentation/pages/local_tools/resize/image_resize_page.h"

#include "scripted_picker.h"

#include "core/feedback/app_feedback_notifier.h"
#include "core/i18n/tr.h"
#include "core/theme/app_theme.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

const ThemeData& lightTheme()
{
    static const ThemeData theme = AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
    return theme;
}

TEST(ImageToolCatalogueTest, SearchKeepsMatchingToolsByTitleOrDescription)
{
    const QList<ImageToolCategory> all = fullImageToolCategories(lightTheme());
    ASSERT_EQ(all.size(), 8);
    int tools = 0;
    for (const ImageToolCategory& category : all) {
        tools += int(category.tools.size());
    }
    EXPECT_EQ(tools, 25);

    const QList<ImageToolCategory> gif = filterImageToolCategories(all, QStringLiteral("gIf"));
    ASSERT_EQ(gif.size(), 1);
    EXPECT_EQ(gif[0].title, "图片合成");
    ASSERT_EQ(gif[0].tools.size(), 1);
    EXPECT_EQ(gif[0].tools[0].id, "create_gif");

    const QList<ImageToolCategory> exif = filterImageToolCategories(all, QStringLiteral("exif"));
    ASSERT_EQ(exif.size(), 2);
    EXPECT_EQ(exif[0].tools[0].id, "strip_exif");  // by its description
    EXPECT_EQ(exif[1].tools[0].id, "exif_info");   // by its title
    EXPECT_TRUE(filterImageToolCategories(all, QStringLiteral("resize")).isEmpty());  // ids are not searched
    EXPECT_TRUE(filterImageToolCategories(all, QStringLiteral("zzz")).isEmpty());
}

class FixedTable : public TranslationTable {
public:
    explicit FixedTable(QHash<QString, QString> texts) : texts_(std::move(texts)) {}
    QString translate(const QString& key, const TrArgs& args, const std::optional<QString>& fallback) const override
    {
        return replaceArgs(texts_.value(key, fallback.value_or(key)), args);
    }

private:
    QHash<QString, QString> texts_;
};

// A catalogue made after a switch to English shows, and searches, the English texts.
TEST(ImageToolCatalogueTest, TextsAndSearchFollowTheTableInForce)
{
    setEffectiveTranslationTable(std::make_shared<FixedTable>(QHash<QString, QString>{
        {QStringLiteral("image_tools.catalogue.section_compose.title"), QStringLiteral("Compositing")},
        {QStringLiteral("image_tools.catalogue.create_gif.title"), QStringLiteral("GIF maker")},
        {QStringLiteral("image_tools.catalogue.create_gif.description"), QStringLiteral("Animate several images")},
    }));
    const QList<ImageToolCategory> all = fullImageToolCategories(lightTheme());
    const QList<ImageToolCategory> found = filterImageToolCategories(all, QStringLiteral("animate"));
    setEffectiveTranslationTable(nullptr);

    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found[0].title, "Compositing");
    ASSERT_EQ(found[0].tools.size(), 1);
    EXPECT_EQ(found[0].tools[0].title, "GIF maker");
    EXPECT_EQ(all[0].title, "基础编辑");  // a text the table lacks keeps its fallback
}

TEST(ImageToolCatalogueTest, QuickActionWidthFollowsTheAvailableWidth)
{
    EXPECT_EQ(quickActionCardWidth(50, true), 26);     // below 32: all of it
    EXPECT_EQ(quickActionCardWidth(1040, false), 180); // 0.2 × 1000, clamped
    EXPECT_DOUBLE_EQ(quickActionCardWidth(300, true), 276 * 0.48);  // compact: 0.48 of 300 − 24
}

TEST(ImageToolCatalogueTest, BadgeColoursByExactText)
{
    const ThemeData& theme = lightTheme();
    EXPECT_EQ(FullImageToolCard::badgeBackground("HOT", theme), theme.colorScheme.primaryContainer);
    EXPECT_EQ(FullImageToolCard::badgeBackground("Full", theme), theme.colorScheme.secondaryContainer);
    EXPECT_EQ(FullImageToolCard::badgeBackground("new", theme), theme.colorScheme.tertiaryContainer);
    EXPECT_EQ(FullImageToolCard::badgeForeground("NEW", theme), statusVisualOf(theme).successText);
}

class ImageToolsPageTest : public ::testing::Test {
protected:
    ImageToolsPageTest()
        : picker(std::make_shared<test::ScriptedPicker>()),
          page(feedback, picker, [this](const QString& location) { locations.append(location); })
    {
        page.resize(1280, 900);
    }

    AppFeedbackNotifier feedback;
    std::shared_ptr<test::ScriptedPicker> picker;
    QStringList locations;
    ImageToolsPage page;
};

TEST_F(ImageToolsPageTest, SearchFieldFiltersAndItsClearButtonBringsTheQuickActionsBack)
{
    ImageToolsFullPage* catalogue = page.catalogue();
    EXPECT_TRUE(catalogue->showsQuickActions());
    EXPECT_EQ(catalogue->shownSections().size(), 8);
    ASSERT_NE(catalogue->findChild<QWidget*>("image_tool_quick_compress"), nullptr);
    ASSERT_NE(catalogue->findChild<QWidget*>("home_feature_batch_watermark"), nullptr);

    QTest::keyClicks(catalogue->searchField(), QStringLiteral("GIF"));
    QCoreApplication::processEvents();
    ASSERT_EQ(catalogue->shownSections().size(), 1);
    EXPECT_EQ(catalogue->shownSections()[0].second, QStringList({"create_gif"}));
    EXPECT_FALSE(catalogue->showsQuickActions());
    auto* count = catalogue->findChild<QLabel*>("image_tools_section_count");
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->text(), "1 个工具");
    EXPECT_TRUE(catalogue->clearButton()->isVisibleTo(catalogue));

    catalogue->clearButton()->click();
    QCoreApplication::processEvents();
    EXPECT_TRUE(catalogue->searchField()->text().isEmpty());
    EXPECT_TRUE(catalogue->showsQuickActions());
    EXPECT_EQ(catalogue->shownSections().size(), 8);
}

TEST_F(ImageToolsPageTest, ToolsOpenTheirPagesAndBackReturns)
{
    ASSERT_TRUE(page.navigateToTool("watermark"));
    auto* text = qobject_cast<ImageWatermarkPage*>(page.topPage());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->settings().type, "text");
    page.pop();
    QCoreApplication::processEvents();
    EXPECT_EQ(page.depth(), 1);

    ASSERT_TRUE(page.navigateToTool("image_watermark"));
    EXPECT_EQ(qobject_cast<ImageWatermarkPage*>(page.topPage())->settings().type, "image");
    page.pop();
    ASSERT_TRUE(page.navigateToTool("batch_watermark"));
    EXPECT_NE(qobject_cast<ImageBatchWatermarkPage*>(page.topPage()), nullptr);
    page.pop();

    // The quick action for a batch-sounding label opens the single resize tool.
    page.catalogue()->findChild<TappableCard*>("image_tool_quick_resize")->tap();
    EXPECT_NE(qobject_cast<ImageResizePage*>(page.topPage()), nullptr);
    page.pop();
    EXPECT_TRUE(page.navigateToTool("metadata_remove"));  // no card, still a target
    page.pop();

    page.catalogue()->findChild<TappableCard*>("image_tool_quick_convert")->tap();
    EXPECT_EQ(locations, QStringList({"/convert"}));
    EXPECT_FALSE(page.navigateToTool("no_such_tool"));
    QCoreApplication::processEvents();
    EXPECT_EQ(page.depth(), 1);
}

TEST_F(ImageToolsPageTest, QuickActionsTakeTheirShareOfTheWidthTheCatalogueIsGiven)
{
    ImageToolsFullPage* catalogue = page.catalogue();
    for (const int width : {700, 900, 1280}) {  // 700 and 900 share one width mode
        page.resize(width, 800);
        QCoreApplication::processEvents();
        auto* card = catalogue->findChild<QWidget*>("image_tool_quick_compress");
        ASSERT_NE(card, nullptr) << width;
        EXPECT_EQ(card->width(), int(quickActionCardWidth(catalogue->width(), false))) << width;
    }
}

}  // namespace
}  // namespace tolvane
