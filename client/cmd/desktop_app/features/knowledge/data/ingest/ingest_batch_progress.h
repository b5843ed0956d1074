#pragma once

// One snapshot of an ingest batch as the screens read it. Screens compare IngestStatus positions,
// so the order of its values is fixed.

#include <string>
#include <vector>

namespace tolvane {

enum class IngestStatus { pending, scanning, parsing, embedding, indexing, completed, failed, cancelled };

enum class DocumentFailureReason {
    unspecified,
    emptyFile,
    corruptFile,
    encryptedFile,
    unsupportedFormat,
    noExtractableContent,
};

struct ActiveFileStatus {
    std::string fileRecordId;
    std::string fileName;
    IngestStatus status = IngestStatus::pending;
    std::string errorMessage;
    DocumentFailureReason documentFailureReason = DocumentFailureReason::unspecified;
    double progressPercent = 0;   // as received
    bool operator==(const ActiveFileStatus&) const = default;
};

struct IngestBatchProgress {
    int pendingCount = 0;
    int processingCount = 0;
    int completedCount = 0;
    int failedCount = 0;
    int cancelledCount = 0;
    double progressPercent = 0;   // always within 0..100
    std::vector<ActiveFileStatus> activeFiles;
    bool operator==(const IngestBatchProgress&) const = default;
};

enum class CancelIngestBatchOutcome { cancelled, alreadyTerminal, notFound, invalidArgument, serviceUnavailable, failed };

struct CancelIngestBatchResult {
    CancelIngestBatchOutcome outcome = CancelIngestBatchOutcome::failed;
    int cancelledTaskCount = 0;
    bool repairRequired = false;
    bool operator==(const CancelIngestBatchResult&) const = default;
};

} // namespace tolvane
