// The ingest messages as records: the status and failure-reason maps (unknown numbers fall to the
// first value), the cancel outcome map, and the clamped batch percentage.

#include "features/knowledge/data/ingest/ingest_conversions.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tolvane {
namespace {

namespace kb = brivanta::facade::knowledge;

TEST(IngestConversions, EnumerationsMapByNumber)
{
    // 0 and 1 both mean pending. 9 and -1 lie outside the known numbers and must fall back to
    // pending as well, so that an unknown status does not pass for a finished one.
    const std::pair<int, IngestStatus> statuses[] = {{0, IngestStatus::pending}, {1, IngestStatus::pending},
        {2, IngestStatus::scanning}, {3, IngestStatus::parsing}, {4, IngestStatus::embedding},
        {5, IngestStatus::indexing}, {6, IngestStatus::completed}, {7, IngestStatus::failed},
        {8, IngestStatus::cancelled}, {9, IngestStatus::pending}, {-1, IngestStatus::pending}};
    for (const auto& [number, status] : statuses)
        EXPECT_EQ(convertToIngestStatus(number), status) << number;

    const std::pair<int, DocumentFailureReason> reasons[] = {{0, DocumentFailureReason::unspecified},
        {1, DocumentFailureReason::emptyFile}, {2, DocumentFailureReason::corruptFile},
        {3, DocumentFailureReason::encryptedFile}, {4, DocumentFailureReason::unsupportedFormat},
        {5, DocumentFailureReason::noExtractableContent}, {6, DocumentFailureReason::unspecified}};
    for (const auto& [number, reason] : reasons)
        EXPECT_EQ(convertToDocumentFailureReason(number), reason) << number;

    // Here the fallback is failed: a cancel whose answer is not understood, such as 6 or 42, must
    // not be reported as done.
    const std::pair<int, CancelIngestBatchOutcome> outcomes[] = {{0, CancelIngestBatchOutcome::failed},
        {1, CancelIngestBatchOutcome::cancelled}, {2, CancelIngestBatchOutcome::alreadyTerminal},
        {3, CancelIngestBatchOutcome::notFound}, {4, CancelIngestBatchOutcome::invalidArgument},
        {5, CancelIngestBatchOutcome::serviceUnavailable}, {6, CancelIngestBatchOutcome::failed},
        {42, CancelIngestBatchOutcome::failed}};
    for (const auto& [number, outcome] : outcomes) {
        kb::CancelIngestBatchResponse response;
        // The cast lets numbers without a named value reach the map.
        response.set_result(static_cast<kb::CancelIngestBatchResult>(number));
        response.set_cancelled_task_count(3);
        response.set_repair_required(true);
        const auto result = convertToCancelIngestBatchResult(response);
        EXPECT_EQ(result.outcome, outcome) << number;
        // The count and the repair flag are taken over whatever the outcome is, even for the
        // failed ones.
        EXPECT_EQ(result.cancelledTaskCount, 3);
        EXPECT_TRUE(result.repairRequired);
    }
}

TEST(IngestConversions, TheBatchPercentageIsClampedAndFilesKeepTheirOwn)
{
    // Values outside 0 to 100 are cut to the nearer end, so 100.5 gives 100. NaN gives 0; it needs
    // care because each ordering comparison with it is false, and a plain clamp would let it
    // through. The numbers are exact in float and double, which allows the equality check.
    const std::pair<float, double> percents[] = {{-1.0f, 0.0}, {0.0f, 0.0}, {42.5f, 42.5}, {100.0f, 100.0},
        {100.5f, 100.0}, {std::nanf(""), 0.0}};
    for (const auto& [sent, expected] : percents) {
        kb::IngestProgressSnapshot snapshot;
        snapshot.set_progress_percent(sent);
        auto* file = snapshot.add_active_files();
        file->set_progress_percent(sent);
        file->set_status(kb::INGEST_STATUS_INDEXING);
        const auto progress = convertToIngestBatchProgress(snapshot);
        EXPECT_EQ(progress.progressPercent, expected) << sent;
        ASSERT_EQ(progress.activeFiles.size(), 1u);
        EXPECT_EQ(progress.activeFiles[0].status, IngestStatus::indexing);
        // NaN is unequal even to itself, so the check for an unchanged file value leaves it out.
        if (!std::isnan(sent)) {
            EXPECT_EQ(progress.activeFiles[0].progressPercent, static_cast<double>(sent)) << "not clamped";
        }
    }
}

} // namespace
} // namespace tolvane
