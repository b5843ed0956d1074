// The search page over the fake node agent answering the sample searches: a search with its
// pages, a hit's detail and click report, a semantic search's degradation banner, a LAN search
// with its target and a LAN hit's detail, and the promotion each new search context asks for;
// with screenshots.

#include "tests/features/search/search_agent.h"

#include "features/search/presentation/page/search_page.h"
#include "features/search/presentation/results/highlight_text.h"
#include "features/search/presentation/results/search_result_card.h"
#include "features/search/presentation/results/search_result_list.h"
#include "features/search/state/search_click_reporter.h"
#include "features/search/state/search_kb_list.h"
#include "features/search/state/search_providers.h"

#include "features/knowledge/data/admin/knowledge_base_grpc_service.h"

#include "features/onboarding/state/first_task_progress_controller.h"
#include "features/promotion/data/node/node_promotion_gateway.h"
#include "features/promotion/presentation/region/promotion_tile.h"
#include "features/promotion/presentation/region/search_promotion_region.h"

#include "core/i18n/i18n_service.h"
#include "core/router/route_sources.h"
#include "core/i18n/tr.h"
#include "core/startup/neighbours/promotion_providers.h"
#include "core/state/provider_container.h"
#include "core/theme/app_theme.h"

#include "testing/coro/wait_for_task.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/fake_knowledge/fake_knowledge_admin_service.h"
#include "testing/fake_promotion/fake_ad_service.h"
#include "testing/fake_promotion/sample_offers.h"
#include "testing/fake_search/sample_search.h"
#include "testing/themed_placement/themed_placement.h"
#include "testing/shown_language/shown_in_english_check.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QUuid>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using test::pumpUntil;

// Profile, generation and space must agree with the values the sample agent is built with below;
// the click test also expects this generation in its report.
const ProfileIdentityScope kProfile{QStringLiteral("profile-1"), 1};
const SearchAuthority kAuthority{kProfile, 1, QStringLiteral("personal")};

// Stands in for the stored first-task progress: it keeps nothing and only counts successful
// searches, so a test can check that one was recorded.
class NoProgress final : public FirstTaskPreferences {
public:
    int searches = 0;
    FirstTaskProgress load() override { return {}; }
    FirstTaskProgress markImportSubmitted() override { return {}; }
    FirstTaskProgress markSearchSucceeded() override { ++searches; return {}; }
    FirstTaskProgress markAiAnswerSucceeded() override { return {}; }
    FirstTaskProgress markResultSaved() override { return {}; }
};

// Builds the page on real services and providers, with the fake agent at the other end of a
// channel. The member order is part of the design: members are destroyed in reverse, so the page
// goes before the container, the container before the services it points to, and the server before
// the fakes registered with it.
class SearchPageTest : public ::testing::Test {
protected:
    SearchPageTest()
    {
        // gRPC services have to be registered before the server starts, and the channel can only
        // be opened to a server that is running.
        server.addService(&sample.search);
        server.addService(&sample.behavior);
        server.addService(&ads);
        server.addService(&knowledgeAdmin);
        server.start();
        channels.channel = test::channelTo(server);
    }

    void SetUp() override
    {
        // The tests compare shown texts in Chinese, so that table is loaded for each of them. It
        // is set globally, which is why TearDown removes it again.
        setEffectiveTranslationTable(testing::waitForTask(I18nService::load(brivanta::common::LANGUAGE_ZH_CN)));
    }

    void TearDown() override
    {
        // The page goes first, so that nothing on screen starts another call. Widgets released
        // with deleteLater are destroyed by an explicit DeferredDelete pass, since processEvents
        // alone does not promise to do that here.
        placed.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // No call may be in flight when the server goes.
        EXPECT_TRUE(pumpUntil([&] { return channels.channel->calls().openCalls() == 0; }));
        // Lets whatever the finished calls left in the event loop run while the container and the
        // services still exist.
        QCoreApplication::processEvents();
        setEffectiveTranslationTable(nullptr);
    }

    // Opens the page in a light theme at a fixed size, so the screenshots stay comparable. The
    // placement owns the page: the returned pointer is valid until TearDown or the next openPage.
    SearchPage* openPage(int width = 1280, int height = 900)
    {
        placed = std::make_unique<test::ThemedPlacement>(new SearchPage(container),
            AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
        placed->view()->window()->resize(width, height);
        // Applies the resize and the first layout before a test looks at any widget.
        QCoreApplication::processEvents();
        return static_cast<SearchPage*>(placed->view());
    }

    // Searches by object name from the window down, so it also reaches what lies outside the page
    // widget. It returns null when the name is missing or the type is different, and it finds
    // hidden widgets too, hence the isVisible checks beside many of its uses.
    template <class Widget = QWidget>
    Widget* find(const QString& key) const
    {
        return placed->view()->window()->findChild<Widget*>(key);
    }

    // Collected anew on each call, because paging and new searches change the set; don't keep a
    // list across them.
    QList<SearchResultCard*> cards() const { return placed->view()->window()->findChildren<SearchResultCard*>(); }

    // Searches the way a user does, by field and button, then runs the event loop until loading
    // has ended and the list is visible. The ASSERT leaves only this helper when it fails, so the
    // calling test goes on.
    void search(SearchPage* page, const QString& query)
    {
        page->queryField()->setText(query);
        QTest::mouseClick(page->searchButton(), Qt::LeftButton);
        ASSERT_TRUE(pumpUntil([&] {
            // Read again on every round, since the state is replaced while the search runs.
            const auto& state = container.read(searchResultsProvider).state();
            return !state.isLoading() && page->resultList()->isVisible();
        }));
        QCoreApplication::processEvents();
    }

    void screenshot(const QString& name)
    {
        QCoreApplication::processEvents();
        EXPECT_TRUE(test::saveTestScreenshot(placed->frame(), name));
    }

    test::SampleSearchAgent sample{"profile-1", 1, "personal"};
    test::FakeAdService ads;
    test::FakeKnowledgeAdminService knowledgeAdmin;
    test::FakeNodeAgentServer server;
    test::SwappableChannel channels;
    // The service and the gateway use the same channel holder, so searches and click reports reach
    // the same fake server.
    SearchGrpcService service{channels};
    std::shared_ptr<SearchBehaviorGrpcGateway> gateway = std::make_shared<SearchBehaviorGrpcGateway>(channels);
    std::shared_ptr<NoProgress> progress = std::make_shared<NoProgress>();
    // The knowledge bases the filter chips offer; a test may read them from the node agent instead.
    KnowledgeBaseGrpcService knowledgeBases{channels};
    // Answers at once with two fixed bases, so most tests need no catalogue call.
    SearchKbListLoader kbLoader = []() -> QCoro::Task<SearchKbList> {
        co_return SearchKbList{.entries = {{"kb-handbook", "员工手册"}, {"kb-research", "Research notes"}}, .cutShort = false};
    };
    // The knowledge base override captures this and hands out kbLoader as it is when the provider
    // is first read. A test that replaces the loader must therefore do so before opening the page.
    // The search service is passed as a plain pointer and remains owned by the fixture.
    ProviderContainer container{{profileIdentityScopeProvider.overrideWithValue(kProfile),
        searchAuthorityProvider.overrideWithValue(kAuthority), searchServiceProvider.overrideWithValue(&service),
        searchBehaviorGrpcGatewayProvider.overrideWithValue(gateway),
        firstTaskPreferencesProvider.overrideWithValue(std::shared_ptr<FirstTaskPreferences>(progress)),
        searchKbListLoaderProvider.overrideWith([this](Ref&) { return kbLoader; }),
        isLoggedInProvider.overrideWithValue(true),
        promotionGatewayProvider.overrideWithValue(std::shared_ptr<PromotionGateway>(
            std::make_shared<NodePromotionGateway>(channels)))}};
    // Declared last so that it is destroyed first, even if TearDown did not get to reset it.
    std::unique_ptr<test::ThemedPlacement> placed;
};

TEST_F(SearchPageTest, ASearchShowsItsHitsAndPagesToTheEnd)
{
    SearchPage* page = openPage();
    ASSERT_NE(find("search_welcome"), nullptr);
    EXPECT_TRUE(find("search_welcome")->isVisible());
    screenshot(QStringLiteral("search_page_welcome.png"));

    // Three blanks count as no query: the button can be pressed, but no request may leave.
    page->queryField()->setText(QStringLiteral("   "));
    QTest::mouseClick(page->searchButton(), Qt::LeftButton);
    EXPECT_TRUE(sample.search.search.requests().empty()) << "a blank query searches nothing";

    search(page, QStringLiteral("培训"));
    // The first page holds 50 of the 64 sample hits, matching the page size of 50 in the request.
    EXPECT_EQ(cards().size(), 50);
    const auto sent = sample.search.search.requests().at(0);
    EXPECT_EQ(sent.query(), "培训");
    EXPECT_EQ(sent.mode(), brivanta::facade::knowledge::SEARCH_MODE_HYBRID);
    // The line tells the loaded count, 50, from the reported total, 64, which is given as
    // approximate.
    EXPECT_EQ(find<QLabel>("search_stats_text")->text(), "已加载 50 个文件（约 64 个匹配）");
    const SearchResultCard* first = cards().first();
    EXPECT_EQ(first->objectName(), "search_result_file-0_chunk-0");
    const auto passages = first->findChildren<HighlightText*>();
    ASSERT_FALSE(passages.isEmpty());
    // The tags around the match have become a marked run, so the plain text must no longer show
    // them.
    EXPECT_EQ(passages.first()->markedRuns(), QStringList{"培训"});
    EXPECT_FALSE(passages.first()->plainText().contains("<mark>"));
    EXPECT_EQ(progress->searches, 1);
    screenshot(QStringLiteral("search_page_results.png"));

    QScrollArea* scroll = page->resultList()->scrollArea();
    // Reaching the end of the scroll bar is what asks for the next page; there is no button for
    // it. The remaining 14 hits bring the cards to 64.
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    ASSERT_TRUE(pumpUntil([&] { return cards().size() == 64; }));
    EXPECT_EQ(sample.search.search.requests().back().page_token(), "p50");
    ASSERT_TRUE(pumpUntil([&] { return find("search_all_shown") != nullptr; }));
    // Two requests cover all hits. With the end marker shown, no third one may follow.
    EXPECT_EQ(sample.search.search.requests().size(), 2u);

    // Clearing returns to the welcome view, and the scope is local afterwards.
    QTest::mouseClick(find<QToolButton>("search_clear"), Qt::LeftButton);
    EXPECT_TRUE(find("search_welcome")->isVisible());
    EXPECT_EQ(container.read(searchScopeProvider).state(), SearchScope::local);
}

TEST_F(SearchPageTest, TappingAHitReportsItsClickAndOpensItsDetail)
{
    SearchPage* page = openPage();
    search(page, QStringLiteral("报销"));
    // Calls the card's tap directly, so the test doesn't depend on where the card lies in the
    // scroll area.
    cards().at(0)->tap();
    QWidget* dialog = nullptr;
    ASSERT_TRUE(pumpUntil([&] { return (dialog = find("search_result_detail")) != nullptr && dialog->isVisible(); }));
    // The dialog and the click report arrive independently, so each has its own wait.
    ASSERT_TRUE(pumpUntil([&] { return sample.behavior.recordClick.requests().size() == 1; }));
    const auto click = sample.behavior.recordClick.requests().at(0);
    // The report names the impression of the hit that was tapped and the generation from
    // kAuthority. Its request id must be a random UUID, version 4.
    EXPECT_EQ(click.impression_id(), "imp-0");
    EXPECT_EQ(click.expected_profile_generation(), 1u);
    EXPECT_EQ(QUuid::fromString(QString::fromStdString(click.request_id())).version(), QUuid::Random);
    EXPECT_EQ(dialog->findChildren<HighlightText*>(QStringLiteral("search_detail_passage")).size(), 2);
    EXPECT_NE(dialog->findChild<QWidget*>(QStringLiteral("search_reason_details")), nullptr);
    EXPECT_NE(dialog->findChild<QWidget*>(QStringLiteral("search_detail_rerank")), nullptr);
    screenshot(QStringLiteral("search_result_detail.png"));
    // Closes the dialog and carries out its deferred deletion now, so it is gone before the page
    // is taken down.
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("search_detail_close")), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A node agent with more knowledge bases than the filter reads: the chips offer those read and a
// line under them says that they are the first ones; a list read whole says nothing.
TEST_F(SearchPageTest, KnowledgeBaseChipsCutAtTheReadingBoundSaySoUnderThem)
{
    knowledgeAdmin.listEndlessKnowledgeBases();
    // Swaps the fixed list for one read through the service. This has to come before openPage, as
    // the provider takes the loader when it is first read.
    kbLoader = searchKbListLoaderOf(&knowledgeBases);
    openPage();
    QLabel* notice = nullptr;
    ASSERT_TRUE(pumpUntil([&] {
        notice = find<QLabel>(QStringLiteral("search_kb_filter_cut_short"));
        return notice != nullptr && notice->isVisible();
    }));
    EXPECT_EQ(notice->text(), QStringLiteral("此处只显示前 200 个知识库。"));
    // Ids start at kb-0, so the 200 bases read end with kb-199, and kb-200 would be the first one
    // beyond the bound.
    EXPECT_NE(find("search_kb_filter_kb-199"), nullptr);
    EXPECT_EQ(find("search_kb_filter_kb-200"), nullptr);
    screenshot(QStringLiteral("search_page_kb_filter_cut_short.png"));

    knowledgeAdmin.listKnowledgeBases.answerWith([](const auto&, auto* reply) {
        reply->set_success(true);
        reply->add_knowledge_bases()->set_knowledge_base_id("kb-only");
        return grpc::Status::OK;
    });
    // The provider keeps the list it has read; without invalidating it the new answer would not be
    // asked for.
    container.invalidate(searchKbListProvider);
    ASSERT_TRUE(pumpUntil([&] { return find("search_kb_filter_kb-only") != nullptr; }));
    EXPECT_EQ(find("search_kb_filter_cut_short"), nullptr);
}

TEST_F(SearchPageTest, ASemanticSearchNamesWhatFellBack)
{
    test::allowShownData({QStringLiteral("合同")});
    SearchPage* page = openPage();
    // The mode is chosen before the search, and the provider is checked first, so a wrong banner
    // can't be blamed on the button.
    QTest::mouseClick(find<QPushButton>("search_mode_semantic"), Qt::LeftButton);
    EXPECT_EQ(container.read(searchModeProvider).state(), SearchMode::semantic);
    search(page, QStringLiteral("合同"));
    QLabel* banner = find<QLabel>("search_degradation_text");
    ASSERT_NE(banner, nullptr);
    // The sentence names the model that was unavailable, not the general wording used when the
    // provider id is empty.
    EXPECT_EQ(banner->text(), "bge-m3 的向量检索不可用，该部分已改用全文检索。");
    screenshot(QStringLiteral("search_page_degraded.png"));
}

TEST_F(SearchPageTest, ALanSearchAsksTheChosenPeerAndOpensItsHitFromThere)
{
    test::allowShownData({QStringLiteral("样本")});
    SearchPage* page = openPage();
    QTest::mouseClick(find<QPushButton>("search_scope_lan"), Qt::LeftButton);
    QComboBox* targets = nullptr;
    // The targets come from a catalogue call, so the box must be visible and filled before an
    // entry can be chosen.
    ASSERT_TRUE(pumpUntil([&] { return (targets = find<QComboBox>("search_lan_target")) && targets->isVisible() && targets->count() == 1; }));
    EXPECT_EQ(targets->itemText(0), "实验室共享资料 · node-lab-02");
    targets->setCurrentIndex(0);
    // setCurrentIndex does not emit activated, which Qt sends only for a choice made by the user,
    // so the test emits it itself.
    emit targets->activated(0);
    QCoreApplication::processEvents();
    search(page, QStringLiteral("样本"));
    ASSERT_EQ(cards().size(), 3);
    const auto sent = sample.search.search.requests().back();
    EXPECT_EQ(sent.scope(), brivanta::facade::knowledge::SEARCH_SCOPE_LAN);
    ASSERT_EQ(sent.lan_targets_size(), 1);
    // A LAN request names its target and no knowledge bases; buildRequest refuses the two
    // together.
    EXPECT_EQ(sent.knowledge_base_ids_size(), 0);
    screenshot(QStringLiteral("search_page_lan.png"));

    cards().at(0)->tap();
    QLabel* content = nullptr;
    // The text is fetched from the peer after the tap, so its label is waited for and not read at
    // once.
    ASSERT_TRUE(pumpUntil([&] { return (content = find<QLabel>("search_lan_detail_content")) && content->isVisible(); }));
    EXPECT_EQ(content->text(), "这是来自局域网节点的完整分块内容，供核对命中上下文。");
    EXPECT_EQ(sample.search.getChunk.requests().back().document_id(), "file-0");
    // A LAN hit reports its click just as a local one does.
    ASSERT_TRUE(pumpUntil([&] { return sample.behavior.recordClick.requests().size() == 1; }));
}

TEST_F(SearchPageTest, EverySearchAsksForOnePromotionShownBesideTheResults)
{
    // The offers must be in place before the first search, since that search already asks for one.
    test::serveSampleOffers(ads);
    SearchPage* page = openPage();
    search(page, QStringLiteral("培训"));
    auto* region = find<SearchPromotionRegion>("search_promotion_region");
    ASSERT_NE(region, nullptr);
    ASSERT_TRUE(pumpUntil([&] { return region->tile() != nullptr && region->tile()->isVisible(); }));
    EXPECT_EQ(find<QLabel>("search_ad_title")->text(), QStringLiteral("便携文档扫描仪 A4 高速双面"));
    EXPECT_EQ(find<QLabel>("search_ad_price")->text(), QStringLiteral("CNY 499.00"));
    EXPECT_EQ(ads.selectAds.requests().back().page_context(), brivanta::facade::ad::AD_PAGE_CONTEXT_SEARCH);
    EXPECT_TRUE(ads.selectAds.requests().back().keywords().empty()) << "the query never leaves for promotions";
    ASSERT_NE(find("ad_settings"), nullptr);
    screenshot(QStringLiteral("search_page_promotion.png"));

    // The same context asks nothing more; a new query or mode is a new request.
    const std::size_t asked = ads.selectAds.requests().size();
    search(page, QStringLiteral("培训"));
    // Searching the same words again keeps the context, so the count does not move.
    EXPECT_EQ(ads.selectAds.requests().size(), asked);
    search(page, QStringLiteral("报销"));
    ASSERT_TRUE(pumpUntil([&] { return ads.selectAds.requests().size() == asked + 1; }));
    // Changing the mode is enough to ask again; the search button is not pressed. Both counts are
    // taken from the same base: one more for the new query, two after the new mode.
    QTest::mouseClick(find<QPushButton>("search_mode_semantic"), Qt::LeftButton);
    ASSERT_TRUE(pumpUntil([&] { return ads.selectAds.requests().size() == asked + 2; }));
    // The new request may replace the tile, so the test waits for a visible one before using its
    // close button.
    ASSERT_TRUE(pumpUntil([&] { return region->tile() != nullptr && region->tile()->isVisible(); }));

    QTest::mouseClick(find<QToolButton>("search_ad_close"), Qt::LeftButton);
    // Closing takes the tile away at once, without another turn of the event loop.
    EXPECT_EQ(region->tile(), nullptr);
}

} // namespace
} // namespace tolvane
