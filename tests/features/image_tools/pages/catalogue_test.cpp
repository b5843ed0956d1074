#include "features/image_tools/presentation/navigation/image_tools_page.h"
#include "features/image_tools/presentation/pages/full/full_image_tool_card.h"
#include "features/image_tools/presentation/pages/full/image_tool_catalogue.h"
#include "features/image_tools/presentation/pages/full/image_tools_full_page.h"
#include "features/image_tools/presentation/pages/image_batch_watermark/image_batch_watermark_page.h"
#include "features/image_tools/presentation/pages/image_watermark/image_watermark_page.h"
#include "features/image_tools/presentation/pages/local_tools/resize/image_resize_page.h"
#include "features/image_tools/presentation/widgets/single_image_parts.h"
#include "features/image_tools/presentation/widgets/tile_grid.h"
#include "features/image_tools/services/formats/image_formats.h"

#include "testing/platform_fakes/scripted_picker.h"
#include "testing/themed_placement/packaged_translations.h"

#include "core/feedback/app_feedback_notifier.h"
#include "core/i18n/tr.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_host.h"
#include "core/widgets/cards/tool_catalog_search.h"
#include "core/widgets/tool_page/tool_file_input.h"

#include <QLabel>
#include <QPointer>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <algorithm>

namespace tolvane {
namespace {

using namespace Qt::StringLiterals;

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
    QLabel* count = nullptr;
    for (QLabel* label : catalogue->findChildren<QLabel*>("image_tools_section_count")) {
        if (label->isVisibleTo(catalogue)) {
            count = label;
        }
    }
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->text(), "1 个工具");
    EXPECT_TRUE(catalogue->clearButton()->isVisibleTo(catalogue));

    catalogue->clearButton()->click();
    QCoreApplication::processEvents();
    EXPECT_TRUE(catalogue->searchField()->text().isEmpty());
    EXPECT_TRUE(catalogue->showsQuickActions());
    EXPECT_EQ(catalogue->shownSections().size(), 8);
}

// A search shows and hides what the catalogue made once: typing a query letter by letter, a query
// nothing matches and clearing it again destroy no widget, and the tools shown open as before.
TEST_F(ImageToolsPageTest, ASearchDestroysNoWidgetOfTheCatalogue)
{
    ImageToolsFullPage* catalogue = page.catalogue();
    page.show();
    QCoreApplication::processEvents();
    QList<QPointer<QWidget>> built;
    for (QWidget* widget : catalogue->findChildren<QWidget*>()) {
        built.append(widget);
    }
    for (const char* query : {"G", "GI", "GIF", "zzzz", ""}) {
        SCOPED_TRACE(query);
        catalogue->setSearchQuery(QString::fromLatin1(query));
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(std::none_of(built.begin(), built.end(), [](const QPointer<QWidget>& widget) { return widget.isNull(); }));
    }
    catalogue->setSearchQuery(QStringLiteral("GIF"));
    QCoreApplication::processEvents();
    ASSERT_EQ(catalogue->shownSections().size(), 1);
    EXPECT_EQ(catalogue->shownSections()[0].second, QStringList({"create_gif"}));
}

// The search box is drawn as the other catalogues' search field, in both themes: not a grey
// block of its own. The shared field stands beside the page in the same window for comparison.
TEST(ImageToolsSearchBox, LooksLikeTheOtherCataloguesSearchField)
{
    for (const ThemeData& theme : {lightTheme(), AppTheme::darkThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor)}) {
        AppFeedbackNotifier feedback;
        QWidget window;
        ThemeHost host(&window, theme);
        auto* column = new QVBoxLayout(&window);
        auto* page = new ImageToolsPage(feedback, std::make_shared<test::ScriptedPicker>(), [](const QString&) {});
        column->addWidget(page, 1);
        auto* shared = new ToolCatalogSearchField(QStringLiteral("x"), QStringLiteral("shared_search"), {});
        column->addWidget(shared);
        window.resize(1280, 900);
        window.show();
        QCoreApplication::processEvents();
        const QImage shot = window.grab().toImage();
        const auto inside = [&shot, &window](const QWidget* field) {
            // Right of the text, inside the box around the line edit.
            const QWidget* box = field->parentWidget();
            return shot.pixelColor(box->mapTo(&window, QPoint(box->width() * 3 / 4, field->geometry().center().y())));
        };
        const QColor ours = inside(page->catalogue()->searchField());
        const QColor theirs = inside(shared->field());
        EXPECT_LT(std::abs(ours.red() - theirs.red()) + std::abs(ours.green() - theirs.green()) +
                      std::abs(ours.blue() - theirs.blue()),
                  12)
            << ours.name().toStdString() << " beside " << theirs.name().toStdString();
    }
}

// A query no image tool matches says so under the field instead of leaving the page blank.
// The search finds what the page itself shows, in each language: a quick action by its label
// (格式转换, whose tool has no card of its own), a section by its title or description (with all its
// tools), and a tool by its own texts, as before.
TEST_F(ImageToolsPageTest, TheSearchFindsThePagesOwnQuickActionsAndSectionsInEachLanguage)
{
    struct Case {
        const char* language;
        const char* query;
        QStringList quickActions;  // the automation keys of the quick cards shown
        QList<QPair<QString, QStringList>> sections;
    };
    const QStringList optimizeTools{u"compress"_s, u"batch_compress"_s, u"strip_exif"_s};
    const Case cases[] = {
        {"zh_CN", "格式转换", {u"image_tool_quick_convert"_s}, {}},
        {"zh_TW", "格式轉換", {u"image_tool_quick_convert"_s}, {}},
        {"en_US", " convert FORMAT ", {u"image_tool_quick_convert"_s}, {}},
        {"zh_CN", "图片优化", {}, {{u"图片优化"_s, optimizeTools}}},
        {"zh_TW", "圖片最佳化", {}, {{u"圖片最佳化"_s, optimizeTools}}},
        {"en_US", "optimization", {}, {{u"Optimization"_s, optimizeTools}}},
        {"zh_CN", "OCR", {u"image_tool_quick_ocr"_s}, {{u"OCR 文字识别"_s, {u"ocr"_s}}}},
    };
    ImageToolsFullPage* catalogue = page.catalogue();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + c.query);
        setEffectiveTranslationTable(std::make_shared<test::PackagedTranslations>(QString::fromLatin1(c.language)));
        catalogue->setSearchQuery({});
        // Typed as an input method hands Chinese in: the whole text at once.
        catalogue->searchField()->insert(QString::fromUtf8(c.query));
        // What each keystroke's rebuild retired goes.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QStringList quick;
        if (catalogue->showsQuickActions()) {
            for (QWidget* card : catalogue->findChildren<ImageToolQuickActionCard*>()) {
                if (!card->isHidden()) {
                    quick.append(card->objectName());
                }
            }
        }
        EXPECT_EQ(quick, c.quickActions);
        EXPECT_EQ(catalogue->shownSections(), c.sections);
        const QWidget* none = catalogue->findChild<QWidget*>(u"tool_catalog_no_match"_s);
        EXPECT_TRUE(none == nullptr || none->isHidden()) << "something is found";
    }
    setEffectiveTranslationTable(nullptr);
    catalogue->setSearchQuery({});
}

TEST_F(ImageToolsPageTest, AQueryNoToolMatchesSaysSo)
{
    ImageToolsFullPage* catalogue = page.catalogue();
    page.show();
    const auto noticeShown = [catalogue] {
        auto* notice = catalogue->findChild<QWidget*>(QStringLiteral("tool_catalog_no_match"));
        return notice != nullptr && notice->isVisibleTo(catalogue);
    };
    for (const auto& [query, shown] : {std::pair{"zzzz", true}, std::pair{"GIF", false}, std::pair{"", false}}) {
        catalogue->setSearchQuery(QString::fromLatin1(query));
        QCoreApplication::processEvents();
        EXPECT_EQ(noticeShown(), shown) << query;
    }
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

// At every width the catalogue gets in a window of 1100 to 1280 pixels (the sidebar is 80 to 400
// wide), each card shows its whole title, wrapped between words where it must, and is tall
// enough for it; English titles do wrap on the narrowest cards. Where the Chinese titles fit one
// line (the catalogue beside the default sidebar at 1280 and 1440) the cards keep their shape.
TEST_F(ImageToolsPageTest, EveryCardShowsItsWholeTitleAndGrowsOnlyWhereATitleWraps)
{
    for (const char* language : {"en_US", "zh_CN"}) {
        setEffectiveTranslationTable(std::make_shared<test::PackagedTranslations>(QString::fromLatin1(language)));
        ImageToolsPage tools(feedback, picker, {});
        tools.show();
        bool wrapped = false;
        for (int width = 660; width <= 1220; width += 8) {
            tools.resize(width, 900);
            QCoreApplication::processEvents();
            const QList<FullImageToolCard*> cards = tools.catalogue()->findChildren<FullImageToolCard*>();
            ASSERT_GT(cards.size(), 20) << width;
            for (const FullImageToolCard* card : cards) {
                const FullImageToolCard::Texts texts = card->textsAt(card->width());
                EXPECT_EQ(texts.title.join(QString()).remove(QLatin1Char(' ')), QString(card->tool().title).remove(QLatin1Char(' ')))
                    << language << " " << width << " " << card->tool().title.toStdString();
                // The description too is whole, on as many lines as it takes.
                EXPECT_EQ(texts.description.join(QString()).remove(QLatin1Char(' ')),
                          QString(card->tool().description).remove(QLatin1Char(' ')))
                    << language << " " << width << " " << card->tool().description.toStdString();
                EXPECT_GE(card->height(), card->heightForWidth(card->width())) << language << " " << width;
                wrapped = wrapped || texts.title.size() > 1;
            }
        }
        // Beside the default sidebar at 1280 and 1100 the quick actions show their whole labels,
        // on two lines where one is too short.
        for (const int width : {1024, 844}) {
            tools.resize(width, 900);
            QCoreApplication::processEvents();
            for (const ImageToolQuickActionCard* quick : tools.catalogue()->findChildren<ImageToolQuickActionCard*>()) {
                EXPECT_EQ(quick->labelLinesAt(quick->width()).join(QLatin1Char(' ')), quick->accessibleName())
                    << language << " " << width;
            }
        }
        if (QByteArray(language) == "en_US") {
            EXPECT_TRUE(wrapped);
            continue;
        }
        for (const int width : {1024, 1184}) {
            tools.resize(width, 900);
            QCoreApplication::processEvents();
            for (const FullImageToolCard* card : tools.catalogue()->findChildren<FullImageToolCard*>()) {
                EXPECT_EQ(card->textsAt(card->width()).title.size(), 1) << width << " " << card->tool().title.toStdString();
                EXPECT_EQ(card->height(), int(card->width() / 1.95)) << width;
            }
        }
    }
    setEffectiveTranslationTable(nullptr);
}

// Each tool's drop zone names its formats, its picker offers every extension of them, and a drop
// of any of those is taken (a ".jpeg" for "JPG" too), from one table per page; the one-image
// editors say the same formats in their hint.
TEST_F(ImageToolsPageTest, EachDropZoneTakesWhatItNamesAndWhatItsPickerOffers)
{
    struct Tool {
        const char* id;
        bool hintNamesFormats;
    };
    const Tool tools[] = {{"resize", true},          {"crop", true},        {"rotate", true},      {"compress", false},
                          {"strip_exif", false},     {"image_info", false}, {"exif_info", false},  {"color_analysis", false},
                          {"effects", false},        {"watermark", false},  {"stitch", false},     {"create_gif", false},
                          {"overlay", false}};
    QStringList warnings;
    QObject::connect(&feedback, &AppFeedbackNotifier::changed, [&] {
        if (feedback.state() && feedback.state()->severity == AppFeedbackSeverity::warning) {
            warnings.append(feedback.state()->message);
        }
    });
    for (const Tool& tool : tools) {
        ASSERT_TRUE(page.navigateToTool(QString::fromLatin1(tool.id))) << tool.id;
        QCoreApplication::processEvents();
        auto* zone = page.topPage()->findChild<ToolFileInput*>(QStringLiteral("image_drop_zone"));
        ASSERT_NE(zone, nullptr) << tool.id;
        auto* strip = zone->findChild<QLabel*>(QStringLiteral("image_drop_zone_formats"));
        ASSERT_NE(strip, nullptr) << tool.id;
        const QStringList labels = strip->text().section(QStringLiteral(": "), 1).split(QStringLiteral(", "));
        ASSERT_NE(zone->pickFilesButton(), nullptr) << tool.id;
        zone->pickFilesButton()->click();
        QCoreApplication::processEvents();
        ASSERT_FALSE(picker->askedExtensions.isEmpty()) << tool.id;
        const QStringList offered = picker->askedExtensions.takeLast();
        const QStringList named = extensionsOfLabels(labels);
        EXPECT_EQ(QSet<QString>(offered.cbegin(), offered.cend()), QSet<QString>(named.cbegin(), named.cend()))
            << tool.id << " names " << labels.join(' ').toStdString();
        QList<DroppedEntry> dropped;
        for (const QString& extension : offered) {
            dropped.append({QStringLiteral("/nowhere/picture.") + extension.toUpper()});
        }
        warnings.clear();
        zone->handleDroppedEntries(dropped);
        EXPECT_EQ(warnings.filter(QStringLiteral("Unsupported format")), QStringList()) << tool.id;
        if (tool.hintNamesFormats) {
            QStringList texts;
            for (const QLabel* label : zone->findChildren<QLabel*>()) {
                texts.append(label->text());
            }
            EXPECT_TRUE(texts.contains(ImageFormats{labels}.supportedText())) << tool.id << " " << texts.join('|').toStdString();
        }
        page.pop();
    }
}

}  // namespace
}  // namespace tolvane
