// Pagers and stream readers of the run service as tables: page tokens, run listings and snapshot
// streams that the app accepts or refuses.

#include "features/llm/data/common/llm_reply_error.h"
#include "features/llm/data/common/page_token_guard.h"
#include "features/llm/data/runs/run_list_collector.h"
#include "features/llm/data/runs/run_snapshot_assembler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tolvane {
namespace {

TEST(PageTokenGuard, StopsOnTheLastPageAndRefusesLoops)
{
    PageTokenGuard guard;
    EXPECT_TRUE(guard.advance("a"));
    EXPECT_TRUE(guard.advance("b"));
    // The guard remembers all tokens it has seen, not just the last one, so the longer loop a, b,
    // a is caught as well.
    EXPECT_THROW(guard.advance("a"), LlmReplyError);
    // An empty token means the last page: false, and no error.
    EXPECT_FALSE(PageTokenGuard().advance(""));
    // A token with outer spaces is refused and not trimmed.
    EXPECT_THROW(PageTokenGuard().advance(" a"), LlmReplyError);

    PageTokenGuard bounded(2);
    EXPECT_TRUE(bounded.advance("1"));
    EXPECT_TRUE(bounded.advance("2"));
    // The limit of 2 is used up, so a third token is refused even though it is new. This ends
    // listings that keep inventing tokens.
    EXPECT_THROW(bounded.advance("3"), LlmReplyError);
}

// The goal is there so that two entries with the same run id can be equal or different.
llm::ListRunsResponse page(std::vector<std::pair<std::string, std::string>> runs, std::string next)
{
    llm::ListRunsResponse response;
    response.set_success(true);
    for (auto& [id, goal] : runs) {
        auto* run = response.add_runs();
        run->set_run_id(id);
        run->set_goal(goal);
    }
    response.set_next_page_token(next);
    return response;
}

TEST(RunListCollector, ListsAnIdenticalRepeatOnce)
{
    RunListCollector collector;
    // The result tells whether another page has to be fetched.
    EXPECT_TRUE(collector.addPage(page({{"r1", "g"}, {"r2", "g"}}, "t1")));
    EXPECT_EQ(collector.nextPageToken(), "t1");
    EXPECT_FALSE(collector.addPage(page({{"r2", "g"}, {"r3", "g"}}, "")));
    // Four entries arrive, but the repeated "r2" is equal to the first one and is kept once, so
    // "r3" sits at index 2.
    ASSERT_EQ(collector.runs().size(), 3u);
    EXPECT_EQ(collector.runs()[2].run_id(), "r3");
}

TEST(RunListCollector, RefusesBrokenListings)
{
    // In order: an empty id, an id with a trailing space, one id with two different goals, and a
    // page token that comes back.
    const std::vector<std::vector<llm::ListRunsResponse>> broken = {
        {page({{"", "g"}}, "")},
        {page({{"r1 ", "g"}}, "")},
        {page({{"r1", "g"}}, "t"), page({{"r1", "other"}}, "")},
        {page({{"r1", "g"}}, "t"), page({{"r2", "g"}}, "t")},
    };
    for (std::size_t i = 0; i < broken.size(); ++i) {
        RunListCollector collector;
        // The whole loop is inside the check, because the two-page listings break only on their
        // second page.
        EXPECT_THROW(
            for (const auto& p : broken[i]) collector.addPage(p), LlmReplyError) << "listing " << i;
    }
}

llm::RunSnapshotFrame header(std::int64_t through)
{
    llm::RunSnapshotFrame frame;
    frame.mutable_header()->set_through_sequence(through);
    frame.mutable_header()->mutable_run()->set_run_id("run");
    return frame;
}

llm::RunSnapshotFrame event(std::int64_t sequence, llm::RunEventType type = llm::RUN_EVENT_TYPE_UNSPECIFIED)
{
    llm::RunSnapshotFrame frame;
    frame.mutable_event()->set_sequence(sequence);
    frame.mutable_event()->set_type(type);
    return frame;
}

struct SnapshotCase {
    const char* name;
    std::int64_t lastApplied;
    std::vector<llm::RunSnapshotFrame> frames;
    bool complete;
};

// After an event of this type no further event may follow.
const auto kEnd = llm::RUN_EVENT_TYPE_RUN_COMPLETED;

class SnapshotStream : public ::testing::TestWithParam<SnapshotCase> {};

TEST_P(SnapshotStream, IsAcceptedOnlyWhenWhole)
{
    const auto& c = GetParam();
    RunSnapshotAssembler assembler(c.lastApplied);
    // Adding and finishing are played as one step, since a gap can show while frames are added but
    // a missing tail only at the end.
    auto play = [&] {
        for (const auto& frame : c.frames)
            assembler.add(frame);
        return assembler.finish();
    };
    if (c.complete) {
        const auto snapshot = play();
        // Sequences run from 1 without gaps, so the number of events equals the last sequence.
        EXPECT_EQ(static_cast<std::int64_t>(snapshot.events.size()), snapshot.throughSequence);
        EXPECT_EQ(snapshot.run.run_id(), "run");
    } else {
        EXPECT_THROW(play(), LlmReplyError);
    }
}

// An earlier applied sequence does not shorten the stream: with 2 applied and a header of 3,
// events 1 to 3 are all sent. A header of 4 is refused when 5 is already applied, as it would take
// the app back.
INSTANTIATE_TEST_SUITE_P(Cases, SnapshotStream,
    ::testing::Values(SnapshotCase{"no events", 0, {header(0)}, true},
        SnapshotCase{"three events", 2, {header(3), event(1), event(2), event(3, kEnd)}, true},
        SnapshotCase{"missing header", 0, {event(1)}, false},
        SnapshotCase{"second header", 0, {header(1), header(1), event(1)}, false},
        SnapshotCase{"gap", 0, {header(3), event(1), event(3)}, false},
        SnapshotCase{"short", 0, {header(3), event(1), event(2)}, false},
        SnapshotCase{"beyond through", 0, {header(1), event(1), event(2)}, false},
        SnapshotCase{"after the end", 0, {header(2), event(1, kEnd), event(2)}, false},
        SnapshotCase{"behind the applied sequence", 5, {header(4)}, false},
        SnapshotCase{"empty stream", 0, {}, false}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

} // namespace
} // namespace tolvane
