// Web results under an answer: which addresses open, what a tile shows, and the section's
// collapsed start and remembered expansion.

#include "features/chat/presentation/markdown/expansion_memory.h"
#include "features/chat/presentation/markdown/text_chip.h"
#include "features/chat/presentation/markdown/web_result_opener.h"
#include "features/chat/presentation/markdown/web_search_result_tile.h"
#include "features/chat/presentation/markdown/web_search_results_section.h"

#include "core/file/utils/file_utils_service.h"
#include "core/widgets/text/elided_label.h"
#include "testing/coro/wait_for_task.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace tolvane;
using tolvane::testing::waitForTask;

namespace {

// Plays the desktop for a test: launch keeps each address it is given and reports success, so a
// case can check both the result and the address that went out. The launch callback captures this,
// so the struct has to outlive the service built from its opener.
struct RecordingDesktop {
    QList<QUrl> launched;

    SystemOpener opener()
    {
        // canLaunch agrees to any address, so a refusal seen in a test is decided before the
        // desktop is asked to launch. Only launch records; the command and file callbacks leave no
        // trace in launched.
        return {
            .runOpenCommand = [](QStringList) -> QCoro::Task<int> { co_return 1; },
            .openFile = [](const QString&) { return FileOpenResult{}; },
            .canLaunch = [](const QUrl&) { return true; },
            .launch = [this](const QUrl& url) {
                launched.append(url);
                return true;
            },
        };
    }
};

// One result for each case a tile can meet: title and address, address only, title only. The tests
// pick tiles by position, so the order matters, and the provider, the three entries and 412
// reappear in the expansion key expected further down.
WebSearchResult threeResults()
{
    return WebSearchResult{{{QStringLiteral("Qt docs"), QStringLiteral("https://doc.example/qt"), QStringLiteral("All about Qt")},
                            {QString(), QStringLiteral("https://untitled.example/page"), QStringLiteral("no title")},
                            {QStringLiteral("No address"), QString(), QStringLiteral("nowhere to go")}},
                           QStringLiteral("WEB_SEARCH_PROVIDER_TAVILY"), 412};
}

// A missing label and an empty one both give an empty string, so a test for a label's absence has
// to look for the label itself.
QString labelText(QWidget* parent, const char* key)
{
    auto* label = parent->findChild<ElidedLabel*>(QString::fromLatin1(key));
    return label ? label->text() : QString();
}

}  // namespace

TEST(WebResultOpener, OpensOnlyWebAddresses)
{
    const QList<std::pair<QString, std::optional<QString>>> cases = {
        {QStringLiteral("https://example.com/a?q=1"), QStringLiteral("https://example.com/a?q=1")},
        {QStringLiteral("http://example.com"), QStringLiteral("http://example.com")},
        {QStringLiteral("  https://example.com/a b  "), QStringLiteral("https://example.com/a%20b")},
        {QStringLiteral("file:///etc/passwd"), std::nullopt},
        {QStringLiteral("javascript:alert(1)"), std::nullopt},
        {QStringLiteral("/relative/path"), std::nullopt},
        {QStringLiteral("example.com/no-scheme"), std::nullopt},
        {QStringLiteral("citation:c1"), std::nullopt},
        {QStringLiteral("http://"), std::nullopt},
        {QString(), std::nullopt},
    };
    for (const auto& [url, opened] : cases) {
        SCOPED_TRACE(url.toStdString());
        // A new recorder for each case, so the count of one launch below is not added to by the
        // cases before it.
        RecordingDesktop desktop;
        FileUtilsService service(desktop.opener());
        EXPECT_EQ(waitForTask(openWebResult(url, service)), opened.has_value());
        if (opened) {
            // Guards first() on the next line, which must not be called on an empty list.
            ASSERT_EQ(desktop.launched.size(), 1);
            // The fully encoded form is compared because the default text form of a QUrl would
            // show %20 as a space again.
            EXPECT_EQ(desktop.launched.first().toString(QUrl::FullyEncoded), *opened);
        } else {
            EXPECT_TRUE(desktop.launched.isEmpty());
        }
    }
}

TEST(WebSearchResultsSection, BadgeNamesTheProviderForPeopleAndHidesAnUnsetOne)
{
    // A null second value means that no badge may exist at all, which is stricter than a badge
    // without text. The names are read as UTF-8 because one of them is Chinese.
    const std::pair<const char*, const char*> cases[] = {
        {"WEB_SEARCH_PROVIDER_TAVILY", "Tavily"},
        {"WEB_SEARCH_PROVIDER_DUCKDUCKGO", "DuckDuckGo"},
        {"WEB_SEARCH_PROVIDER_CUSTOM", "自定义"},
        {"WEB_SEARCH_PROVIDER_UNSPECIFIED", nullptr},
        {"", nullptr},
    };
    for (const auto& [provider, shown] : cases) {
        WebSearchResult result = threeResults();
        result.provider = QString::fromLatin1(provider);
        WebSearchResultsSection section(result);
        auto* badge = section.findChild<TextChip*>(QStringLiteral("web_search_provider_badge"));
        if (!shown) {
            EXPECT_EQ(badge, nullptr) << provider;
            continue;
        }
        ASSERT_NE(badge, nullptr) << provider;
        EXPECT_EQ(badge->text(), QString::fromUtf8(shown)) << provider;
    }
}

TEST(WebSearchResultsSection, ShowsNothingWithoutResults)
{
    // The provider is set on purpose: the section hides because the list is empty, not because
    // there is no provider to name.
    WebSearchResultsSection section(WebSearchResult{{}, QStringLiteral("WEB_SEARCH_PROVIDER_TAVILY"), 12});
    EXPECT_TRUE(section.isHidden());
    EXPECT_TRUE(section.tiles().isEmpty());
}

TEST(WebSearchResultsSection, TilesShowTitleOrAddressAndTapOnlyWithAnAddress)
{
    // The memory is shared by the whole process, so an expansion left by another test with the
    // same results would otherwise carry over into this one.
    ExpansionMemory::shared().clear();
    QStringList opened;
    QWidget window;
    window.resize(900, 600);
    // The window owns the section, and the callback writes to a local list by reference. That list
    // is declared before the window, so it is still there while the window and its children are
    // destroyed.
    auto* section = new WebSearchResultsSection(threeResults(), &window, [&opened](const QString& url) { opened << url; });
    section->resize(800, 400);
    window.show();

    const auto tiles = section->tiles();
    ASSERT_EQ(tiles.size(), 3);
    // Titled: title, address line and open icon.
    EXPECT_EQ(labelText(tiles[0], "web_search_result_title"), QStringLiteral("Qt docs"));
    EXPECT_EQ(labelText(tiles[0], "web_search_result_url"), QStringLiteral("https://doc.example/qt"));
    EXPECT_NE(tiles[0]->findChild<QWidget*>(QStringLiteral("web_search_result_open_icon")), nullptr);
    // Untitled: the address once, as the title.
    EXPECT_EQ(labelText(tiles[1], "web_search_result_title"), QStringLiteral("https://untitled.example/page"));
    EXPECT_EQ(tiles[1]->findChild<ElidedLabel*>(QStringLiteral("web_search_result_url")), nullptr);
    // No address: no icon and no tap.
    EXPECT_EQ(tiles[2]->findChild<QWidget*>(QStringLiteral("web_search_result_open_icon")), nullptr);
    EXPECT_FALSE(tiles[2]->isTappable());

    // The tile without an address is tapped too. It must add nothing, so the list below holds two
    // addresses in tile order.
    for (auto* tile : tiles)
        tile->tap();
    EXPECT_EQ(opened, QStringList({QStringLiteral("https://doc.example/qt"), QStringLiteral("https://untitled.example/page")}));
}

TEST(WebSearchResultsSection, StartsCollapsedAndARebuiltSectionKeepsItsExpansion)
{
    ExpansionMemory::shared().clear();
    QWidget window;
    auto* first = new WebSearchResultsSection(threeResults(), &window);
    window.show();
    EXPECT_FALSE(first->isExpanded());
    // isVisible is true only when the parents are shown as well, so the window has to be shown
    // first or this check would pass for an expanded section too.
    EXPECT_FALSE(first->tiles().first()->isVisible());

    QTest::mouseClick(first->header(), Qt::LeftButton);
    EXPECT_TRUE(first->isExpanded());
    EXPECT_TRUE(first->tiles().first()->isVisible());
    // The key joins the provider, the number of results (3) and tookMs (412).
    EXPECT_EQ(WebSearchResultsSection::expansionKey(threeResults()),
              QStringLiteral("web-search-WEB_SEARCH_PROVIDER_TAVILY-3-412"));

    // The bubble is rebuilt (scrolled away and back): the same results open as they were left.
    delete first;
    // Nothing clicks this section, so its open state can only come from the shared memory.
    auto* again = new WebSearchResultsSection(threeResults(), &window);
    EXPECT_TRUE(again->isExpanded());
    // Other results have their own state.
    WebSearchResult other = threeResults();
    // Only the time differs, which is enough for a different key and so for the collapsed start.
    other.tookMs = 99;
    EXPECT_FALSE(WebSearchResultsSection(other).isExpanded());
}

TEST(WebSearchResultTile, ANarrowWindowGivesMoreLinesAndDropsTheIcon)
{
    // The tiles are 380 and 980 wide in windows of 400 and 1000, so the tile and its window lie on
    // the same side of the 600 limit in both rounds.
    for (const int windowWidth : {400, 1000}) {
        SCOPED_TRACE(windowWidth);
        QWidget window;
        window.resize(windowWidth, 400);
        auto* tile = new WebSearchResultTile(1, threeResults().results.first(), [](const QString&) {}, &window);
        tile->resize(windowWidth - 20, 120);
        window.show();
        const bool compact = windowWidth < 600;
        EXPECT_EQ(tile->isCompact(), compact);
        // The icon is looked up without a null check, so it has to exist in the compact form too,
        // hidden rather than left out. isVisibleTo asks about the icon within the tile, whatever
        // the state of the window.
        EXPECT_EQ(tile->findChild<QWidget*>(QStringLiteral("web_search_result_open_icon"))->isVisibleTo(tile), !compact);
        EXPECT_EQ(tile->findChild<QWidget*>(QStringLiteral("web_search_result_index"))->width(), compact ? 18 : 20);
    }
}
