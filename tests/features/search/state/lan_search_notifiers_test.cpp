// The LAN catalogue and detail holders: bound to the authority they were made under, paused
// (the call cancelled) when their view goes and loaded anew a turn after it comes back, left as
// they are by a resume without a pause.

#include "tests/features/search/search_agent.h"
#include "tests/features/search/state/search_state_fixture.h"

#include "features/search/data/search_conversions.h"
#include "features/search/data/search_texts.h"
#include "features/search/state/lan_search_notifiers.h"

#include "core/async/delay.h"

#include "testing/fake_clock/fake_clock.h"
#include "testing/fake_node_agent/pump_until.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using test::kAuthority;
using test::whatOf;

// One loader with a one-second wait in fake time serves every stage: a paused load, its
// replacement, a load overtaken by a changed authority, and a holder made without any authority.
TEST(LanCatalogNotifier, PausingCancelsAndResumingLoadsAgainUnderTheSameAuthority)
{
    ScopedFakeClock time;
    int loads = 0;
    std::vector<std::shared_ptr<bool>> cancelled;
    LanCatalogLoader loader = [&](SearchRpcScope& scope) -> QCoro::Task<LanSearchCatalog> {
        ++loads;
        // The flag is shared with the list because it is written after the wait, and the test
        // reads it from outside the coroutine.
        auto seen = std::make_shared<bool>(false);
        cancelled.push_back(seen);
        SearchRpcScope* held = &scope;
        // Cancellation is sampled only after the wait, so the scope has to stay alive through a
        // pause until the loader returns.
        co_await delay(1000);
        *seen = held->isCancelled();
        LanSearchCatalog catalog;
        catalog.entries.push_back({fromLanTarget(test::lanTarget()), QStringLiteral("共享")});
        co_return catalog;
    };
    // Captured by reference below, so a later assignment changes what the holder sees as the
    // present authority while it stays bound to kAuthority.
    std::optional<SearchAuthority> current = kAuthority;
    LanCatalogNotifier catalog(kAuthority, loader, [&current] { return current; });
    catalog.reload();
    EXPECT_TRUE(catalog.state().isLoading());
    catalog.pause();
    // Lets the paused loader run to its end; only then does it write its flag and hand back an
    // answer to be ignored.
    time.advance(1000);
    QCoreApplication::processEvents();
    EXPECT_TRUE(*cancelled.at(0)) << "the paused load's scope was cancelled";
    EXPECT_TRUE(catalog.state().isLoading()) << "its answer changed nothing";

    catalog.resume();
    EXPECT_EQ(loads, 1) << "not at once";
    // Events must run before the second load begins, and its own one-second wait starts only then,
    // so the clock is advanced afterwards.
    ASSERT_TRUE(test::pumpUntil([&] { return loads == 2; }));
    time.advance(1000);
    ASSERT_TRUE(test::pumpUntil([&] { return catalog.state().hasValue() && !catalog.state().isLoading(); }));
    EXPECT_EQ(catalog.state().value().entries.size(), 1u);

    catalog.reload();
    // The middle value moves from 3 to 4 while the reload is waiting, so the answer comes back
    // under an authority that no longer matches and the load ends in an error.
    current = SearchAuthority{kAuthority.profile, 4, kAuthority.spaceId};
    time.advance(1000);
    ASSERT_TRUE(test::pumpUntil([&] { return catalog.state().hasError(); }));
    EXPECT_EQ(whatOf(catalog.state().error()), search_text::kLanIdentityChanged);

    LanCatalogNotifier none(std::nullopt, loader, [] { return std::nullopt; });
    none.reload();
    // Checked without pumping: with no authority the error is set within reload itself.
    ASSERT_TRUE(none.state().hasError());
    EXPECT_EQ(whatOf(none.state().error()), search_text::kLanIdentityNotReady);
}

TEST(LanCatalogNotifier, AResumeWithoutAPauseKeepsTheLoadedCatalog)
{
    // A picker's first show resumes a catalogue that may already have answered.
    int loads = 0;
    LanCatalogLoader loader = [&](SearchRpcScope&) -> QCoro::Task<LanSearchCatalog> {
        ++loads;
        LanSearchCatalog catalog;
        catalog.entries.push_back({fromLanTarget(test::lanTarget()), QStringLiteral("共享")});
        co_return catalog;
    };
    LanCatalogNotifier catalog(kAuthority, loader, [] { return std::optional(kAuthority); });
    catalog.reload();
    ASSERT_TRUE(test::pumpUntil([&] { return catalog.state().hasValue() && !catalog.state().isLoading(); }));
    catalog.resume();
    // A reload caused by resume would start a turn later, so events are run before the count is
    // checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(loads, 1);
    EXPECT_FALSE(catalog.state().isLoading());
    EXPECT_EQ(catalog.state().value().entries.size(), 1u);
}

// The same hit and loader serve both holders, so the present authority alone decides the outcome.
TEST(LanDetailNotifier, FailsForAnAuthorityThatIsNotThePresentOne)
{
    int loads = 0;
    LanDetailLoader loader = [&](SearchResult, SearchRpcScope&, std::function<bool()>) -> QCoro::Task<LanSearchDetail> {
        ++loads;
        co_return LanSearchDetail{QStringLiteral("t"), QStringLiteral("c")};
    };
    const SearchResult hit = toSearchResult(test::lanHit("f1"), QDateTime::currentDateTime());
    // Differs from kAuthority in the middle value, 9 against 3, and in the space.
    LanDetailNotifier stale({kAuthority, hit}, loader, [] { return std::optional(SearchAuthority{kAuthority.profile, 9, "s"}); });
    stale.reload();
    ASSERT_TRUE(stale.state().hasError());
    EXPECT_EQ(whatOf(stale.state().error()), search_text::kIdentityChanged);
    // Zero loads shows that the authority is compared before the loader is called, not just when
    // an answer arrives.
    EXPECT_EQ(loads, 0);
    LanDetailNotifier fresh({kAuthority, hit}, loader, [] { return std::optional(kAuthority); });
    fresh.reload();
    ASSERT_TRUE(test::pumpUntil([&] { return fresh.state().hasValue(); }));
    EXPECT_EQ(fresh.state().value().content, "c");
}

} // namespace
} // namespace tolvane
