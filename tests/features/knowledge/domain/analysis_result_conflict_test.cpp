// Conflict listings to records: every page as it came, times from Unix seconds with the epoch for
// none, a time no date can hold refusing the listing, and each decision's wire number.

#include "features/knowledge/domain/analysis_result_conflict_converters.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

namespace tolvane {
namespace {

// Converts a hand-built listing reply to a page record and checks counts, candidates and times,
// then changes one time in the same reply to reach its edge cases. A second test pins the number
// sent for each decision.
TEST(AnalysisResultConflictConversion, KeepsThePageAsItCameAndReadsTimes)
{
    kb::ListAnalysisResultConflictsResponse reply;
    // The total of 120 is kept although the page holds two conflicts, so it must not be derived
    // from the page's size.
    reply.set_total_count(120);
    auto* summary = reply.add_conflicts();
    summary->set_result_key("k-1");
    summary->set_distinct_sha_count(2);
    summary->set_last_seen_at(1'700'000'000);
    auto* candidate = summary->add_candidates();
    candidate->set_result_sha("sha");
    candidate->set_producer_peer_id("peer");
    candidate->set_confidence(0.75);
    candidate->set_model_digest("not kept");
    reply.add_conflicts()->set_last_seen_at(0);

    const AnalysisResultConflictPage page = convertToAnalysisResultConflictPage(reply);
    EXPECT_EQ(page.totalCount, 120);
    ASSERT_EQ(page.conflicts.size(), 2u);
    EXPECT_EQ(page.conflicts[0].lastSeenAt.toSecsSinceEpoch(), 1'700'000'000);
    EXPECT_EQ(page.conflicts[0].lastSeenAt.timeSpec(), Qt::LocalTime);
    ASSERT_EQ(page.conflicts[0].candidates.size(), 1u);
    EXPECT_EQ(page.conflicts[0].candidates[0].producerPeerId, "peer");
    EXPECT_EQ(page.conflicts[0].candidates[0].confidence, 0.75);
    EXPECT_EQ(page.conflicts[1].lastSeenAt.toMSecsSinceEpoch(), 0) << "no time reads as the epoch";

    // The pointer is still good after a second conflict was added, because protobuf keeps the
    // messages of a repeated field at fixed addresses. A negative time reads as the epoch, like
    // zero.
    summary->set_last_seen_at(-5);
    EXPECT_EQ(convertToAnalysisResultConflictPage(reply).conflicts[0].lastSeenAt.toMSecsSinceEpoch(), 0);
    // This many seconds would overflow 64 bits when turned into milliseconds, so the conversion
    // throws.
    summary->set_last_seen_at(std::numeric_limits<qint64>::max());
    EXPECT_THROW(convertToAnalysisResultConflictPage(reply), std::out_of_range);
}

TEST(AnalysisResultConflictConversion, EachDecisionSendsItsOwnNumber)
{
    // The numbers are written out so that reordering the enum cannot change what is sent
    // unnoticed.
    const std::pair<AnalysisResultConflictCandidateAction, int> rows[] = {
        {AnalysisResultConflictCandidateAction::accept, 1},
        {AnalysisResultConflictCandidateAction::reject, 2},
        {AnalysisResultConflictCandidateAction::keepConflict, 3},
    };
    for (const auto& [action, wire] : rows)
        EXPECT_EQ(toProtoConflictAction(action), wire);
}

} // namespace
} // namespace tolvane
