/*
 * Copies a final import receipt into a plain struct and maps its disposition to a local enum, so
 * callers need no protobuf values.
 */
#pragma once

// What one import stream's final receipt says.

#include "brivanta/facade/knowledge/kb_ingest.pb.h"

#include <string>

namespace tolvane {

enum class BatchSubmitOutcome { accepted, replayed, conflict, unspecified };

struct BatchSubmitResult {
    int accepted = 0;
    int rejected = 0;
    std::string batchTaskId;
    BatchSubmitOutcome outcome = BatchSubmitOutcome::unspecified;

    static BatchSubmitResult fromReceipt(const brivanta::facade::knowledge::ImportLocalPathsResponse& receipt)
    {
        namespace kb = brivanta::facade::knowledge;
        BatchSubmitResult result;
        result.accepted = receipt.accepted_count();
        result.rejected = receipt.rejected_count();
        result.batchTaskId = receipt.batch_task_id();
        // The counts and batch id above are copied whatever the disposition, so read them together
        // with `outcome`.
        switch (receipt.disposition()) {
        case kb::IMPORT_SUBMISSION_DISPOSITION_ACCEPTED: result.outcome = BatchSubmitOutcome::accepted; break;
        case kb::IMPORT_SUBMISSION_DISPOSITION_REPLAYED: result.outcome = BatchSubmitOutcome::replayed; break;
        case kb::IMPORT_SUBMISSION_DISPOSITION_CONFLICT: result.outcome = BatchSubmitOutcome::conflict; break;
        // Also reached by RECEIVING and by numbers this client does not know; they read as
        // unspecified rather than as an accepted import.
        default: result.outcome = BatchSubmitOutcome::unspecified; break;
        }
        return result;
    }
};

} // namespace tolvane
