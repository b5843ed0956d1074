/*
 * Drives the conversion catalogue through real widgets: it types into the search field, taps cards
 * and opens tools, then reads back which sections, cards, dialogs and warnings result. Widgets are
 * found by object name, where a card's name is a fixed prefix followed by its tool id. The
 * translation table is shared by the whole process, so a test that installs one must do so before
 * building the texts it checks and must put nullptr back afterwards. Queued work is pumped with
 * processEvents between an action and most of the checks on it.
 */
#include "features/convert/presentation/catalogue/convert_catalogue.h"
#include "features/convert/presentation/catalogue/convert_full_page.h"
#include "features/convert/presentation/catalogue/supported_formats_dialog.h"
#include "features/convert/presentation/navigation/convert_page.h"

#include "testing/platform_fakes/scripted_picker.h"
#include "testing/coro/wait_for_task.h"
#include "testing/themed_placement/shown_texts.h"
#include "testing/themed_placement/themed_placement.h"

#include "core/feedback/app_feedback_notifier.h"
#include "core/i18n/i18n_service.h"
#include "core/i18n/tr.h"
#include "core/theme/app_theme.h"
#include "core/widgets/cards/tool_card.h"
#include "core/widgets/cards/tool_catalog_search.h"
#include "core/widgets/cards/tool_section.h"
#include "core/widgets/dialogs/responsive_dialog.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace tolvane::test {
namespace {

using tolvane::testing::waitForTask;

class ConvertCatalogueTest : public ::testing::Test {
protected:
    // Shown section titles with the ids of their shown cards.
    QList<QPair<QString, QStringList>> shown(ConvertFullPage* page)
    {
        QList<QPair<QString, QStringList>> result;
        for (ToolSection* section : page->sections()) {
            if (section->isHidden()) {
                // Skipping hidden sections keeps them out of the result altogether, so a query
                // that matches nothing gives an empty list, not five sections with zero cards.
                continue;
            }
            QStringList ids;
            for (QWidget* card : section->visibleTools()) {
                // Cuts the prefix off the object name to leave the tool id:
                // "convert_full_tool_convert_image" becomes "convert_image".
                ids.append(card->objectName().mid(QStringLiteral("convert_full_tool_").size()));
            }
            result.append({section->accessibleName(), ids});
        }
        return result;
    }

    // The page takes the notifier by reference. As a fixture member it outlives the placement,
    // which is a local of each test body.
    AppFeedbackNotifier feedback;
    std::shared_ptr<ScriptedPicker> picker = std::make_shared<ScriptedPicker>();
    ThemeData theme = AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
};

// Each query replaces the one before without clearing the field, so the cases also show that cards
// hidden by one query come back for the next. The counts follow the order of the sections still
// shown.
TEST_F(ConvertCatalogueTest, SearchFiltersCardsAndSections)
{
    auto* page = new ConvertPage(feedback, picker);
    ThemedPlacement placed(page, theme);
    ConvertFullPage* catalogue = page->catalogue();
    ASSERT_TRUE(catalogue->findChild<QWidget*>(QStringLiteral("convert.tool_search")));
    const auto setQuery = [&](const QString& text) {
        catalogue->searchField()->field()->setText(text);
        // Lets work queued by the text change run before the cards are read.
        QApplication::processEvents();
    };
    struct Case {
        const char* query;
        QList<int> cardsPerSection;
    };
    // Blanks alone filter nothing, leaving all 5 + 4 + 2 + 2 + 2 = 15 cards, and blanks around a
    // word are ignored. "批量" leaves one card in each of four sections, and the fifth drops out.
    const Case cases[] = {
        {"  ", {5, 4, 2, 2, 2}},
        {"视频", {4}},
        {"  PNG ", {2}},  // 图片转换 and HEIC 转换, whose description names PNG too
        {"批量", {1, 1, 1, 1}},
        {"zzz", {}},
    };
    for (const Case& c : cases) {
        setQuery(QString::fromUtf8(c.query));
        const auto sections = shown(catalogue);
        QList<int> counts;
        for (const auto& section : sections) {
            counts.append(int(section.second.size()));
        }
        EXPECT_EQ(counts, c.cardsPerSection) << c.query;
    }
    setQuery(QStringLiteral("PNG"));
    EXPECT_EQ(shown(catalogue).first().second, QStringList({"convert_image", "convert_heic"}));
    setQuery(QString());
    QStringList ids;
    for (const auto& section : shown(catalogue)) {
        ids += section.second;
    }
    // The same 15 as the counts for the blank query, now with the first and last ids pinned so
    // that a reordered catalogue is noticed too.
    EXPECT_EQ(ids.size(), 15);
    EXPECT_EQ(ids.first(), QStringLiteral("convert_image"));
    EXPECT_EQ(ids.last(), QStringLiteral("detect_format"));
    const auto* heic = catalogue->findChild<ToolCard*>(QStringLiteral("convert_full_tool_convert_heic"));
    ASSERT_TRUE(heic);
    EXPECT_EQ(heic->badge(), QStringLiteral("完整版"));
}

TEST_F(ConvertCatalogueTest, SupportedFormatsShowTabsOrOneTitledGroup)
{
    auto* page = new ConvertPage(feedback, picker);
    ThemedPlacement placed(page, theme);
    auto* card = page->findChild<ToolCard*>(QStringLiteral("convert_full_tool_supported_formats"));
    ASSERT_TRUE(card);
    card->tap();
    QApplication::processEvents();
    // Searched from the window, since the dialog is not looked for under the page. The depth check
    // further down shows that opening it pushes no page.
    auto* dialog = page->window()->findChild<ResponsiveDialog*>(QStringLiteral("supported_formats_dialog"));
    ASSERT_TRUE(dialog);
    auto* tabs = dialog->findChild<QTabWidget*>(QStringLiteral("supported_formats_tabs"));
    ASSERT_TRUE(tabs);
    ASSERT_EQ(tabs->count(), 4);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("图片"));
    EXPECT_EQ(tabs->tabText(3), QStringLiteral("文档"));
    // Searching only the first tab's widget keeps the chips of the other three tabs out of the
    // count.
    const auto chips = tabs->widget(0)->findChildren<QPushButton*>(QStringLiteral("supported_format_chip"));
    ASSERT_EQ(chips.size(), 10);
    EXPECT_EQ(chips.first()->text(), QStringLiteral("JPEG"));
    EXPECT_EQ(chips.last()->text(), QStringLiteral("AVIF"));
    EXPECT_EQ(page->depth(), 1);
    dialog->findChild<QPushButton*>(QStringLiteral("supported_formats_close"))->click();
    QApplication::processEvents();

    // Built directly, without the page: one category gets a titled group and no tabs. The content
    // has no parent here, so the unique_ptr deletes it.
    std::unique_ptr<QWidget> single(buildSupportedFormatsContent({{"MP3"}}, {"音频"}));
    EXPECT_FALSE(single->findChild<QTabWidget*>());
    EXPECT_TRUE(single->findChild<QWidget*>(QStringLiteral("supported_formats_category")));
}

TEST_F(ConvertCatalogueTest, ToolsOpenAboveTheCatalogueAndUnknownIdsWarn)
{
    auto* page = new ConvertPage(feedback, picker);
    ThemedPlacement placed(page, theme);
    // Typed before the tool opens, so that finding the same text after the pop shows the catalogue
    // kept its state underneath.
    page->catalogue()->searchField()->field()->setText(QStringLiteral("批量"));
    EXPECT_TRUE(page->openTool(QStringLiteral("convert_image")));
    // The catalogue itself counts as 1, so an open tool makes 2. An unknown id leaves the depth at
    // 1 and puts the id in the warning.
    EXPECT_EQ(page->depth(), 2);
    page->pop();
    EXPECT_EQ(page->depth(), 1);
    EXPECT_EQ(page->catalogue()->searchField()->field()->text(), QStringLiteral("批量"));
    EXPECT_FALSE(page->openTool(QStringLiteral("teleport")));
    EXPECT_EQ(page->depth(), 1);
    ASSERT_TRUE(feedback.state().has_value());
    EXPECT_EQ(feedback.state()->severity, AppFeedbackSeverity::warning);
    EXPECT_EQ(feedback.state()->message, QStringLiteral("未实现的工具: teleport"));
}

TEST_F(ConvertCatalogueTest, Screenshot)
{
    auto* page = new ConvertPage(feedback, picker);
    ThemedPlacement placed(page, theme);
    // Resized and pumped before the grab, so the layout has settled at the new size.
    placed.view()->window()->resize(1280, 900);
    QApplication::processEvents();
    EXPECT_TRUE(saveTestScreenshot(placed.frame(), QStringLiteral("convert_catalogue.png")));
}


// In English the catalogue reads in English: the search hint, section titles, tool cards and their
// badges, and the supported formats dialog with its category tabs.
TEST_F(ConvertCatalogueTest, InEnglishTheCatalogueAndItsDialogShowNoChineseText)
{
    // Installed before the page is built, so its texts are worded in English from the start.
    setEffectiveTranslationTable(waitForTask(I18nService::load(brivanta::common::LANGUAGE_EN_US)));
    // Resets the table even when a failed ASSERT returns early. Declared before the placement, it
    // is destroyed after it, so the table stays in force while the placement is torn down.
    struct TableReset {
        ~TableReset() { setEffectiveTranslationTable(nullptr); }
    } reset;
    auto* page = new ConvertPage(feedback, picker);
    ThemedPlacement placed(page, theme);
    placed.view()->window()->resize(1280, 900);
    QApplication::processEvents();
    EXPECT_EQ(page->catalogue()->searchField()->field()->placeholderText(), QStringLiteral("Search conversion tools"));
    // Joining the texts found, instead of counting them, makes a failure print the very words left
    // in Chinese.
    EXPECT_EQ(chineseTextsShown(page).join(QStringLiteral(" | ")).toStdString(), "");
    EXPECT_TRUE(saveTestScreenshot(placed.frame(), QStringLiteral("convert_catalogue_en.png")));

    page->findChild<ToolCard*>(QStringLiteral("convert_full_tool_supported_formats"))->tap();
    QApplication::processEvents();
    auto* dialog = page->window()->findChild<ResponsiveDialog*>(QStringLiteral("supported_formats_dialog"));
    ASSERT_TRUE(dialog);
    EXPECT_EQ(chineseTextsShown(dialog).join(QStringLiteral(" | ")).toStdString(), "");
    dialog->findChild<QPushButton*>(QStringLiteral("supported_formats_close"))->click();
    QApplication::processEvents();
}

// A catalogue built in Chinese and then switched to English words its cards again, the painted
// badge and the name a screen reader reads among them.
TEST_F(ConvertCatalogueTest, ASwitchToEnglishWordsEveryCardAndBadgeAgain)
{
    struct TableReset {
        ~TableReset() { setEffectiveTranslationTable(nullptr); }
    } reset;
    setEffectiveTranslationTable(waitForTask(I18nService::load(brivanta::common::LANGUAGE_ZH_CN)));
    auto* page = new ConvertPage(feedback, picker);
    ThemedPlacement placed(page, theme);
    QApplication::processEvents();
    auto* heic = page->findChild<ToolCard*>(QStringLiteral("convert_full_tool_convert_heic"));
    ASSERT_NE(heic, nullptr);
    EXPECT_EQ(heic->badge(), QStringLiteral("完整版"));

    setEffectiveTranslationTable(waitForTask(I18nService::load(brivanta::common::LANGUAGE_EN_US)));
    // Changing the table is followed by the event Qt widgets get on a language change, sent here
    // by hand. sendEvent delivers at once and does not take ownership, so one event on the stack
    // serves every card.
    QEvent change(QEvent::LanguageChange);
    for (ToolCard* card : page->findChildren<ToolCard*>()) {
        QApplication::sendEvent(card, &change);
    }
    EXPECT_EQ(heic->badge(), QStringLiteral("Full edition"));
    // Compared with the title itself, so a name left over from the Chinese wording fails even
    // though the title has changed.
    EXPECT_EQ(heic->accessibleName(), heic->title());
    QStringList chinese;
    // One ideograph in this range is enough to report a text, together with the name of its card.
    static const QRegularExpression han(QStringLiteral("[\\x{4e00}-\\x{9fff}]"));
    for (ToolCard* card : page->findChildren<ToolCard*>()) {
        for (const QString& text : {card->title(), card->description(), card->badge(), card->accessibleName()}) {
            if (text.contains(han)) {
                chinese << card->objectName() + QStringLiteral(": ") + text;
            }
        }
    }
    EXPECT_EQ(chinese.join(QStringLiteral(" | ")).toStdString(), "");
}

}  // namespace
// A table of given texts, letting a test choose exactly which keys are translated and which are
// missing.
class FixedTable : public TranslationTable {
public:
    explicit FixedTable(QHash<QString, QString> texts) : texts_(std::move(texts)) {}
    QString translate(const QString& key, const TrArgs& args, const std::optional<QString>& fallback) const override
    {
        // A missing key gives the caller's fallback, or the key itself when there is none.
        // Arguments are filled in afterwards, whichever text was taken.
        return replaceArgs(texts_.value(key, fallback.value_or(key)), args);
    }

private:
    QHash<QString, QString> texts_;
};

// A catalogue made after a switch to English has English section, tool and badge texts.
TEST_F(ConvertCatalogueTest, CatalogueTextsFollowTheTableInForce)
{
    setEffectiveTranslationTable(std::make_shared<FixedTable>(QHash<QString, QString>{
        {QStringLiteral("convert.catalogue.section_video.title"), QStringLiteral("Video conversion")},
        {QStringLiteral("convert.catalogue.video_to_gif.title"), QStringLiteral("Video to GIF")},
        {QStringLiteral("convert.catalogue.video_to_gif.description"), QStringLiteral("Turn a video into a GIF")},
        {QStringLiteral("flavor.full_version"), QStringLiteral("Full edition")},
    }));
    // The entries take their texts during this call. The table is removed right after it, before
    // the first ASSERT can return early, and the checks below still read the English words.
    const QList<ConvertSectionEntry> sections = convertSections(theme);
    setEffectiveTranslationTable(nullptr);

    ASSERT_EQ(sections.size(), 5);
    EXPECT_EQ(sections[0].title, "图片格式转换");  // a text the table lacks keeps its fallback
    EXPECT_EQ(sections[1].title, "Video conversion");
    // The list is const, so both iterators come from the same unshared data and calling begin and
    // end cannot detach it.
    const auto gif = std::find_if(sections[1].tools.begin(), sections[1].tools.end(),
                                  [](const ConvertToolEntry& tool) { return tool.id == "video_to_gif"; });
    ASSERT_NE(gif, sections[1].tools.end());
    EXPECT_EQ(gif->title, "Video to GIF");
    EXPECT_EQ(gif->description, "Turn a video into a GIF");
    // The badge comes from a key of its own, "flavor.full_version", not from one under the tool's
    // name.
    EXPECT_EQ(gif->badge, "Full edition");
}

}  // namespace tolvane::test
