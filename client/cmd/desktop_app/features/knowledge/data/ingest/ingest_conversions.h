#pragma once

// The ingest messages as records: unknown or unspecified numbers fall to the first value
// (pending, unspecified, failed) rather than failing a whole snapshot.

#include "features/knowledge/data/ingest/ingest_batch_progress.h"

#include "brivanta/facade/knowledge/kb_ingest.pb.h"

namespace tolvane {

IngestStatus convertToIngestStatus(int status);
DocumentFailureReason convertToDocumentFailureReason(int reason);
IngestBatchProgress convertToIngestBatchProgress(const brivanta::facade::knowledge::IngestProgressSnapshot& snapshot);
CancelIngestBatchResult convertToCancelIngestBatchResult(
    const brivanta::facade::knowledge::CancelIngestBatchResponse& response);

} // namespace tolvane
