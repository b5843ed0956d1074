// SearchResultsNotifier over a scripted page loader: the first page and further pages, the depth
// limit, the paging rules reaching the state, LAN checks, and answers that arrive too late.

#include "tests/features/search/search_agent.h"
#include "tests/features/search/state/search_state_fixture.h"

#include "features/search/data/search_conversions.h"
#include "features/search/data/search_state_error.h"
#include "features/search/data/search_texts.h"
#include "features/search/state/search_providers.h"

#include "features/onboarding/state/first_task_progress_controller.h"

#include "core/async/delay.h"
#include "core/services/public_error_message.h"
#include "core/state/provider_container.h"

#include "testing/fake_clock/fake_clock.h"
#include "testing/fake_node_agent/pump_until.h"

#include <gtest/gtest.h>

#include <deque>

namespace tolvane {
namespace {

// Equal to the profile inside kAuthority, so the two identities agree until a test changes one of
// them.
const ProfileIdentityScope kProfile{QStringLiteral("profile-1"), 1};
using test::kAuthority;
using test::whatOf;

using ProfileHolder = StateHolder<std::optional<ProfileIdentityScope>>;
// A settable holder behind the real profile provider: the fixture's override watches it, so
// setState here reaches the notifier as a change of profile in the middle of a test.
const NotifierProvider<ProfileHolder> testProfileProvider{
    "testProfileProvider", [](Ref&) { return std::make_unique<ProfileHolder>(kProfile); }};
using AuthorityHolder = StateHolder<std::optional<SearchAuthority>>;
const NotifierProvider<AuthorityHolder> testAuthorityProvider{
    "testAuthorityProvider", [](Ref&) { return std::make_unique<AuthorityHolder>(kAuthority); }};

// Counts successful searches reported to the first-task progress, which shows whether an answer
// was accepted or dropped; the other marks are ignored.
class CountingProgress final : public FirstTaskPreferences {
public:
    int searches = 0;
    FirstTaskProgress load() override { return {}; }
    FirstTaskProgress markImportSubmitted() override { return {}; }
    FirstTaskProgress markSearchSucceeded() override { ++searches; return {}; }
    FirstTaskProgress markAiAnswerSucceeded() override { return {}; }
    FirstTaskProgress markResultSaved() override { return {}; }
};

// One scripted answer. The result is made after the delay has passed, so a make that throws would
// fail the request late, as a slow server would.
struct ScriptedPage {
    std::function<SearchPageResult()> make;
    int delayMs = 0;
};

// Builds hits for the half-open range starting at from: hits(990, 50) gives f990 to f1039. Equal
// numbers give equal identities, which is how the tests make pages overlap or follow on. The
// pointer takes a one-argument builder such as lanHit; localHit has two parameters, so it is the
// fallback for null instead.
std::vector<SearchResult> hits(int from, int count, kbs::SearchHit (*make)(const std::string&) = nullptr)
{
    std::vector<SearchResult> list;
    for (int i = from; i < from + count; ++i) {
        const std::string file = "f" + std::to_string(i);
        list.push_back(toSearchResult(make ? make(file) : test::localHit(file), QDateTime::currentDateTime()));
    }
    return list;
}

// Without a token the page is the last one. Requested and effective scope are set alike, so a LAN
// test has to pass the LAN scope here for the page to match its search.
SearchPageResult page(std::vector<SearchResult> results, std::optional<QString> token = std::nullopt,
    SearchScope scope = SearchScope::local, int total = 0)
{
    SearchPageResult p;
    p.hits = std::move(results);
    p.nextPageToken = std::move(token);
    p.totalCount = total;
    p.execution.requestedScope = scope;
    p.execution.effectiveScope = scope;
    return p;
}

class SearchResultsTest : public ::testing::Test {
protected:
    // The overrides replace identity, page loading, catalogue and progress, and leave the query,
    // scope and target providers real. The initialiser list copies progress, so that member must
    // be declared before the container.
    SearchResultsTest()
        : container({profileIdentityScopeProvider.overrideWith([](Ref& ref) { return ref.watch(testProfileProvider); }),
              searchAuthorityProvider.overrideWith([](Ref& ref) { return ref.watch(testAuthorityProvider); }),
              searchPageLoaderProvider.overrideWithValue(loader()),
              lanCatalogLoaderProvider.overrideWithValue([this](SearchRpcScope&) -> QCoro::Task<LanSearchCatalog> {
                  // Copies the member when the load runs, so entries added later show up only
                  // after the catalogue is loaded again.
                  co_return catalog;
              }),
              firstTaskPreferencesProvider.overrideWithValue(std::shared_ptr<FirstTaskPreferences>(progress))})
    {
    }

    // Captures this and touches the queue and the log only when called, so it can be handed to the
    // container during construction.
    SearchPageLoader loader()
    {
        return [this](SearchParams params, SearchRpcScope*) -> QCoro::Task<SearchPageResult> {
            // Logged before the queue is looked at, so a request with no page scripted for it
            // still counts in sent.
            sent.push_back(params);
            if (pages.empty())
                throw std::runtime_error("no page scripted");
            // The page is taken off the queue before the wait, so overlapping requests get their
            // pages in the order they were made, whatever their delays.
            ScriptedPage next = pages.front();
            pages.pop_front();
            if (next.delayMs > 0)
                co_await delay(next.delayMs);
            co_return next.make();
        };
    }

    void push(SearchPageResult p, int delayMs = 0) { pages.push_back({[p] { return p; }, delayMs}); }

    SearchResultsNotifier& results() { return container.read(searchResultsProvider); }
    const AsyncValue<SearchState>& state() { return results().state(); }
    // The query is set before the search because search takes no text of its own and works from
    // the providers.
    void submit(const QString& query)
    {
        container.read(searchQueryProvider).setState(query);
        results().search();
    }
    // A further page loads while the earlier results stay in place as a value, so isLoading alone
    // would report it as finished; isLoadingMore covers that case.
    bool settled() { return !state().isLoading() && !(state().hasValue() && state().value().isLoadingMore); }
    // A fatal assertion in a helper returns only from the helper, so a test goes on after a
    // timeout and checks the state itself before reading a value.
    void settle() { ASSERT_TRUE(test::pumpUntil([&] { return settled(); })); }

    // Everything the overrides reach is declared before the container, so it is built earlier and
    // destroyed later than the notifiers that use it.
    std::shared_ptr<CountingProgress> progress = std::make_shared<CountingProgress>();
    std::deque<ScriptedPage> pages;
    std::vector<SearchParams> sent;
    LanSearchCatalog catalog;
    ProviderContainer container;
};

TEST_F(SearchResultsTest, PagesMergeUpToTheDepthLimit)
{
    // A single page of 1000 fills the limit by itself, so its token t1 is not offered as more to
    // load.
    push(page(hits(0, 1000), QStringLiteral("t1")));
    submit(QStringLiteral("合同"));
    settle();
    ASSERT_TRUE(state().hasValue());
    EXPECT_EQ(state().value().results.size(), 1000u);
    EXPECT_FALSE(state().value().hasMore);
    EXPECT_TRUE(state().value().reachedDepthLimit);
    EXPECT_EQ(progress->searches, 1);

    push(page(hits(0, 990), QStringLiteral("t1"), SearchScope::local, 5000));
    // 990 held and 50 new make 1040, so only f990 to f999 are taken from this page and f999 ends
    // the list. The total of 5000 is the same on both pages.
    push(page(hits(990, 50), QStringLiteral("t2"), SearchScope::local, 5000));
    results().search();
    settle();
    EXPECT_TRUE(state().value().hasMore);
    EXPECT_FALSE(state().value().reachedDepthLimit);
    results().loadMore();
    settle();
    const SearchState& held = state().value();
    EXPECT_EQ(held.results.size(), 1000u);
    EXPECT_EQ(held.results.back().fileRecordId, "f999");
    EXPECT_TRUE(held.reachedDepthLimit);
    EXPECT_FALSE(held.hasMore);
    EXPECT_EQ(sent.back().pageToken, QStringLiteral("t1"));
    EXPECT_EQ(sent.back().topK, 20);
    EXPECT_EQ(sent.back().pageSize, 50);
    results().loadMore();
    // Three requests in all: the two searches and one further page. The last loadMore finds
    // hasMore false and sends nothing.
    EXPECT_EQ(sent.size(), 3u) << "no page past the limit";
}

TEST_F(SearchResultsTest, AFailedNextPageKeepsTheResultsAndStopsPaging)
{
    struct Case {
        const char* name;
        SearchPageResult next;
        const char* text;
    };
    // Same identity as the f1 of the first page but another impression id, so it counts as a
    // conflict and not as a harmless duplicate.
    kbs::SearchHit changed = test::localHit("f1");
    changed.set_impression_id("again");
    const Case cases[] = {
        {"repeated token", page(hits(2, 2), QStringLiteral("t1")), search_text::kCursorStuck},
        {"padded token", page(hits(2, 2), QStringLiteral("t2 ")), search_text::kCursorStuck},
        {"repeat with other content", page({toSearchResult(changed, QDateTime::currentDateTime())}),
            search_text::kIdentityContentConflict},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from f0 and f1 with token t1. The bad page then either brings f2 and f3
        // with an unusable token or repeats f1, and in each case the two held results must
        // survive.
        push(page(hits(0, 2), QStringLiteral("t1")));
        push(c.next);
        submit(QStringLiteral("q"));
        settle();
        results().loadMore();
        settle();
        const SearchState& held = state().value();
        EXPECT_EQ(held.results.size(), 2u);
        EXPECT_FALSE(held.hasMore);
        ASSERT_TRUE(held.error);
        // The error sits inside the value beside the results, as display text, so the expected
        // text goes through the same public message conversion.
        EXPECT_EQ(*held.error, publicErrorMessage(std::make_exception_ptr(SearchStateError(c.text))));
        const size_t calls = sent.size();
        results().loadMore();
        EXPECT_EQ(sent.size(), calls);
        // The next case submits the same text, so the query is emptied first to make setting it a
        // change again.
        container.read(searchQueryProvider).setState(QString());
    }
}

TEST_F(SearchResultsTest, NothingIsAskedWithoutQueryOrProfile)
{
    // Spaces alone count as no query: the state keeps a value and does not become an error.
    submit(QStringLiteral("   "));
    EXPECT_TRUE(state().hasValue());
    container.read(testProfileProvider).setState(std::nullopt);
    submit(QStringLiteral("合同"));
    EXPECT_TRUE(state().hasValue());
    EXPECT_TRUE(state().value().results.empty());
    EXPECT_TRUE(sent.empty());
}

// Two changes overtake a waiting page, first the scope and then the profile. Each time the page
// comes due after the change and must leave the results empty.
TEST_F(SearchResultsTest, AnswersForAnOlderSearchAreDropped)
{
    ScopedFakeClock time;
    push(page(hits(0, 3)), 1000);
    submit(QStringLiteral("q"));
    EXPECT_TRUE(state().isLoading());
    container.read(searchScopeProvider).setState(SearchScope::lan);   // rebuilds, empty
    EXPECT_TRUE(state().hasValue());
    time.advance(1000);
    QCoreApplication::processEvents();
    EXPECT_TRUE(state().value().results.empty()) << "the late page was dropped";

    container.read(searchScopeProvider).setState(SearchScope::local);
    push(page(hits(0, 3)), 1000);
    submit(QStringLiteral("q"));
    container.read(testProfileProvider).setState(ProfileIdentityScope{QStringLiteral("profile-2"), 1});
    time.advance(1000);
    QCoreApplication::processEvents();
    EXPECT_TRUE(state().value().results.empty()) << "signed out meanwhile";
    // Dropped answers are not reported as successful searches either.
    EXPECT_EQ(progress->searches, 0);
}

TEST_F(SearchResultsTest, LanSearchesNeedACataloguedTargetAndStayOnIt)
{
    const LanSearchTarget target = fromLanTarget(test::lanTarget());
    container.read(searchScopeProvider).setState(SearchScope::lan);
    submit(QStringLiteral("q"));
    // No page is scripted yet, so a request reaching the loader would fail with another text;
    // kTargetNotReady shows that the check comes before it.
    settle();
    ASSERT_TRUE(state().hasError());
    EXPECT_EQ(whatOf(state().error()), search_text::kTargetNotReady);

    container.read(selectedLanTargetProvider).setState(target);
    // The catalogue has to have answered, still empty, so that the next refusal is due to the
    // missing entry and not to a load in progress.
    ASSERT_TRUE(test::pumpUntil([&] { return container.read(lanCatalogProvider).state().hasValue(); }));
    submit(QStringLiteral("q"));
    settle();
    EXPECT_EQ(whatOf(state().error()), search_text::kTargetNotReady) << "a target missing from the catalogue";

    catalog.entries.push_back({target, QStringLiteral("共享")});
    // The loaded catalogue is a copy taken before the entry was added, so it has to be loaded
    // again to contain the target.
    container.invalidate(lanCatalogProvider);
    container.read(selectedLanTargetProvider).setState(target);
    ASSERT_TRUE(test::pumpUntil([&] { return container.read(lanCatalogProvider).state().hasValue(); }));
    push(page(hits(0, 2, test::lanHit), QStringLiteral("t1"), SearchScope::lan, 10));
    // The total goes from 10 to 11 between pages of one LAN search, which is treated as a changed
    // snapshot: the page is refused and the error is kept beside the first results.
    push(page(hits(2, 2, test::lanHit), QStringLiteral("t2"), SearchScope::lan, 11));
    submit(QStringLiteral("q"));
    settle();
    ASSERT_TRUE(state().hasValue());
    EXPECT_EQ(sent.back().lanTarget, target);
    // A LAN search names its base through the target, so the list of local bases stays empty.
    EXPECT_TRUE(sent.back().knowledgeBaseIds.isEmpty());
    results().loadMore();
    settle();
    EXPECT_EQ(state().value().error,
        publicErrorMessage(std::make_exception_ptr(SearchStateError(search_text::kLanSnapshotDrift))));

    auto otherSpace = test::lanHit("x");
    // The authority is for space-1, so a hit from space-2 fails the whole first page, and the
    // error replaces the value where a failed further page would sit beside it.
    otherSpace.mutable_identity()->set_space_id("space-2");
    push(page({toSearchResult(otherSpace, QDateTime::currentDateTime())}, std::nullopt, SearchScope::lan));
    results().search();
    settle();
    EXPECT_EQ(whatOf(state().error()), search_text::kLanResponseConflict);
}

} // namespace
} // namespace tolvane
