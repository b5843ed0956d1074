/*
 * Checks the home page from its plain functions outward: the feature list with its filter, the
 * grid's cell sizes, the page widget under typed queries, and last the locations its buttons lead
 * to. The fixture installs a small translation table before each of its tests and removes it
 * afterwards, so titles and descriptions have known words to search for. The tests after the
 * anonymous namespace use no fixture and compare locations only. Several expectations depend on
 * the feature list having eight entries in a fixed order, so a new or moved feature touches more
 * than one test.
 */
#include "features/home/presentation/models/home_feature_item.h"
#include "features/home/presentation/pages/home_page.h"
#include "features/home/presentation/widgets/home_feature_grid.h"

#include "core/i18n/tr.h"
#include "core/theme/theme_data.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>

using namespace tolvane;

namespace {

// A small English table, installed for one test.
class ScopedTable : public TranslationTable {
public:
    explicit ScopedTable(QHash<QString, QString> texts) : texts_(std::move(texts)) {}
    // The text is looked up first, then the caller's fallback, then the key itself, so a missing
    // entry never gives an empty string by itself. Arguments are put in last, whichever of the
    // three was taken: "Nothing matches {query}" with the query zzzz becomes "Nothing matches
    // zzzz".
    QString translate(const QString& key, const TrArgs& args,
                      const std::optional<QString>& fallback) const override
    {
        return replaceArgs(texts_.value(key, fallback.value_or(key)), args);
    }

private:
    QHash<QString, QString> texts_;
};

class HomePageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Just two features get a title and description here. The others show a fallback or their
        // key, which the filter counts below have to allow for.
        setEffectiveTranslationTable(std::make_shared<ScopedTable>(QHash<QString, QString>{
            {QStringLiteral("home.feature.image"), QStringLiteral("Image Tools")},
            {QStringLiteral("home.feature.image.desc"), QStringLiteral("Resize and convert pictures")},
            {QStringLiteral("home.feature.video"), QStringLiteral("Video Tools")},
            {QStringLiteral("home.feature.video.desc"), QStringLiteral("Trim clips")},
            {QStringLiteral("common.search"), QStringLiteral("Search")},
            {QStringLiteral("home.search.no_results.desc"), QStringLiteral("Nothing matches {query}")},
        }));
    }
    // The installed table outlives the fixture object unless it is taken out, and would then reach
    // the next test.
    void TearDown() override { setEffectiveTranslationTable(nullptr); }

    // Builds the full list afresh for each query and keeps the order the filter returns, which is
    // what lets a test check the first and last key.
    QStringList keysFor(const QString& query)
    {
        QStringList keys;
        for (const auto& item : filterHomeFeatureItems(buildHomeFeatureItems(ThemeData{}), query)) {
            keys.append(item.automationKey());
        }
        return keys;
    }
};

TEST_F(HomePageTest, FilterIsCaseInsensitiveOnTitleOrDescriptionAndNotTrimmed)
{
    // An empty query filters nothing out.
    EXPECT_EQ(keysFor(QString()).size(), 8);
    EXPECT_EQ(keysFor(QString()).first(), QStringLiteral("home_feature_file_processor"));
    EXPECT_EQ(keysFor(QString()).last(), QStringLiteral("home_feature_settings"));
    EXPECT_EQ(keysFor(QStringLiteral("IMAGE")), QStringList{QStringLiteral("home_feature_image_tools")});
    // "clips" stands only in the video description, so this match cannot come from a title.
    EXPECT_EQ(keysFor(QStringLiteral("clips")), QStringList{QStringLiteral("home_feature_video_tools")});
    EXPECT_EQ(keysFor(QStringLiteral("tools")).size(), 2);
    // "Trim clips" ends right after the s, so the query with its trailing blank is not contained
    // in it. Trimming the query would make it match.
    EXPECT_TRUE(keysFor(QStringLiteral("clips ")).isEmpty());
}

TEST_F(HomePageTest, GridSwitchesCellsAt1600)
{
    // The column counts fit the width divided by the largest cell width, rounded up: 1599 / 320 is
    // just under 5 and gives 5, while 1600 / 400 gives 4. One more pixel thus means fewer, larger
    // cells.
    const auto narrow = HomeGridMetrics::forWidth(1599);
    EXPECT_DOUBLE_EQ(narrow.maxCellWidth, 320);
    EXPECT_DOUBLE_EQ(narrow.aspectRatio, 1.4);
    EXPECT_EQ(narrow.columns, 5);
    const auto wide = HomeGridMetrics::forWidth(1600);
    EXPECT_DOUBLE_EQ(wide.maxCellWidth, 400);
    EXPECT_DOUBLE_EQ(wide.aspectRatio, 1.6);
    EXPECT_EQ(wide.columns, 4);
    // Narrower than a single cell still gives one column, not zero.
    EXPECT_EQ(HomeGridMetrics::forWidth(300).columns, 1);
}

TEST_F(HomePageTest, QueryHidesGuidanceAndShowsTheEmptyStateWhenNothingMatches)
{
    QStringList wentTo;
    HomePage page([&wentTo](const QString& location) { wentTo.append(location); });
    page.addGuidanceCard(new QLabel(QStringLiteral("guide")));
    page.resize(1200, 900);
    page.show();
    EXPECT_FALSE(page.guidance()->isHidden());
    // This title is not in the fixture's table, so it comes from the application's side; the
    // search title further down is built from the table's "Search".
    EXPECT_EQ(page.sectionTitle()->text(), QStringLiteral("更多工具"));
    EXPECT_EQ(page.grid()->cards().size(), 8);

    // The checks follow without running the event loop, so the page has to apply the query while
    // the field reports its change.
    page.searchField()->setText(QStringLiteral("video"));
    EXPECT_TRUE(page.guidance()->isHidden());
    EXPECT_EQ(page.sectionTitle()->text(), QStringLiteral("Search \"video\""));
    // An ASSERT, because the next line takes the first card of the list.
    ASSERT_EQ(page.grid()->cards().size(), 1);
    EXPECT_EQ(page.grid()->cards().first()->objectName(), QStringLiteral("home_feature_video_tools"));

    page.searchField()->setText(QStringLiteral("<b>nothing</b>"));
    EXPECT_TRUE(page.grid()->isHidden());
    ASSERT_NE(page.emptyState(), nullptr);
    // Plain text makes the label show the typed tags as characters; with Qt's automatic format the
    // query could be rendered as markup.
    EXPECT_EQ(page.sectionTitle()->textFormat(), Qt::PlainText);

    page.findChild<QToolButton*>(QStringLiteral("home_search_clear"))->click();
    EXPECT_TRUE(page.query().isEmpty());
    EXPECT_FALSE(page.guidance()->isHidden());
    // The accessor gives a state only while nothing matches, so null here means the page is back
    // to its cards.
    EXPECT_EQ(page.emptyState(), nullptr);
    EXPECT_EQ(page.grid()->cards().size(), 8);
}

// A search shows and hides the cards made once: typing letter by letter, a query nothing matches
// and clearing it destroy no widget, and the no-result state is set to each query in place.
TEST_F(HomePageTest, ASearchDestroysNoCardAndSetsTheEmptyStateInPlace)
{
    HomePage page([](const QString&) {});
    page.resize(1200, 900);
    page.show();
    // A QPointer turns null when its object is destroyed. The list is taken before the first
    // query, so it holds the widgets the page was built with.
    QList<QPointer<QWidget>> built;
    for (QWidget* widget : page.findChildren<QWidget*>()) {
        built.append(widget);
    }
    const auto nothingGone = [&] {
        // An object given to deleteLater lives until this event is delivered. Without sending it,
        // a card already queued for deletion would still count as present.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return std::none_of(built.begin(), built.end(), [](const QPointer<QWidget>& widget) { return widget.isNull(); });
    };
    // The last, empty query brings the full set back, which the count after the loop confirms.
    for (const char* query : {"v", "vi", "vid", "video", ""}) {
        SCOPED_TRACE(query);
        page.searchField()->setText(QString::fromLatin1(query));
        EXPECT_TRUE(nothingGone());
    }
    EXPECT_EQ(page.grid()->cards().size(), 8);

    page.searchField()->setText(QStringLiteral("zzz"));
    QPointer<QWidget> empty = page.emptyState();
    ASSERT_FALSE(empty.isNull());
    page.searchField()->setText(QStringLiteral("zzzz"));
    // Run before comparing, so that a replaced state would be gone and its pointer null, and could
    // not equal the current one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(page.emptyState(), empty.data()) << "the same no-result state, set to the new query";
    const QLabel* line = empty->findChild<QLabel*>(QStringLiteral("empty_state_subtitle"));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text(), QStringLiteral("Nothing matches zzzz"));
}

TEST_F(HomePageTest, SectionHeadTakesTheFormOfItsWidthOnFirstShow)
{
    // Each width gets a new page, resized before it is shown, so the direction comes from the
    // first layout and not from a later resize.
    for (const auto& [width, direction] : {std::pair{1200, QBoxLayout::LeftToRight}, std::pair{500, QBoxLayout::TopToBottom}}) {
        HomePage page([](const QString&) {});
        page.resize(width, 900);
        page.show();
        QCoreApplication::processEvents();
        auto* head = page.findChild<QWidget*>(QStringLiteral("home_section_head"));
        ASSERT_NE(head, nullptr);
        // The cast is unchecked: the section head must keep a QBoxLayout or a class derived from
        // it.
        EXPECT_EQ(static_cast<QBoxLayout*>(head->layout())->direction(), direction) << width;
    }
}

TEST_F(HomePageTest, FeatureCardsCarryTheirAreasIcons)
{
    QList<AppIcon> icons;
    for (const auto& item : buildHomeFeatureItems(ThemeData{})) {
        icons.append(item.icon);
    }
    // QList compares element by element, so order and length count as well as the icons. The list
    // runs in step with the feature items, from the file processor to the settings.
    EXPECT_EQ(icons, (QList<AppIcon>{AppIcon::folderSpecial, AppIcon::image, AppIcon::article, AppIcon::smartDisplay,
                                     AppIcon::compareArrows, AppIcon::smartToy, AppIcon::localLibrary,
                                     AppIcon::settings}));
}

}  // namespace

#include "core/router/app_location.h"
#include "features/home/presentation/pages/home_guidance.h"

TEST(HomeFirstTaskRoutes, AskPrefillsTheExampleQuestionAndSaveOpensTheWorkbench)
{
    // The link is parsed before it is compared, so the test does not depend on how the Chinese
    // question is percent-encoded.
    const auto ask = AppLocation::parse(HomeFirstTaskRoutes::ask());
    EXPECT_EQ(ask.path, QStringLiteral("/llm"));
    EXPECT_EQ(ask.queryValue(QStringLiteral("prompt")), QStringLiteral("请总结我刚导入的资料，并列出引用来源。"));
    EXPECT_EQ(HomeFirstTaskRoutes::saveResult(), QStringLiteral("/llm"));
    EXPECT_EQ(HomeFirstTaskRoutes::import(), QStringLiteral("/knowledge-base"));
    EXPECT_EQ(HomeFirstTaskRoutes::search(), QStringLiteral("/file-index"));
}

#include "features/home/presentation/widgets/home_readiness_section.h"
#include "features/onboarding/domain/core_readiness.h"

TEST(HomeReadinessSection, ProviderButtonGoesThroughSignInWhileSignedOut)
{
    // Both snapshots share these facts and an empty provider list, which leaves the signed-in flag
    // as the only difference between them.
    const auto machine = AsyncValue<ReadinessSummaryFacts>::data({QStringLiteral("Debian"), {}, 4, 1 << 30, 0, 0, {}});
    const auto signedOut = buildCoreReadinessSnapshot(AsyncValue<QList<ReadinessProvider>>::data({}), false, machine);
    // Compared as raw text, so the encoding counts here: the slash is %2F and the blank a plus
    // sign. Decoded, returnTo is /settings, the place the signed-in button opens directly.
    EXPECT_EQ(HomeReadinessSection::configureProviderLocation(signedOut),
              QStringLiteral("/auth/required?returnTo=%2Fsettings&featureName=AI+%E6%9C%8D%E5%8A%A1"));
    const auto signedIn = buildCoreReadinessSnapshot(AsyncValue<QList<ReadinessProvider>>::data({}), true, machine);
    EXPECT_EQ(HomeReadinessSection::configureProviderLocation(signedIn), QStringLiteral("/settings"));
}
