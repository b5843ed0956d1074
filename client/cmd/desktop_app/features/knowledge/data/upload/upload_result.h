#pragma once

// What one import submission reports to the dialog; failures included, never thrown.

#include "features/knowledge/data/ingest/batch_submit_result.h"

#include <optional>
#include <string>

namespace tolvane {

struct UploadResult {
    int acceptedCount = 0;
    int failedCount = 0;
    std::optional<std::string> batchTaskId;   // absent without a receipt
    BatchSubmitOutcome outcome = BatchSubmitOutcome::unspecified;
};

} // namespace tolvane
