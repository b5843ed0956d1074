#pragma once

// What the ingest timeline reads off a batch snapshot: the six-stage pipeline, whether the batch
// still runs, the percentage pill, a file's failure text and what a cancel's outcome tells the user.
//
//   const PipelineSnapshot stages = pipelineSnapshotOf(progress);
//   pill->setText(progressPillText(progress.progressPercent));   // 37.6 → "38%"

#include "features/knowledge/data/ingest/ingest_batch_progress.h"

#include <QString>

#include <array>

namespace tolvane {

enum class PipelineStage { submitted, scanning, parsing, embedding, indexing, completed };
enum class StageStatus { done, active, pending };
inline constexpr int kPipelineStageCount = 6;
using PipelineSnapshot = std::array<StageStatus, kPipelineStageCount>;

PipelineSnapshot pipelineSnapshotOf(const IngestBatchProgress& progress);
// The label word of a stage: "pending" for submitted, else the stage's own name.
QString pipelineStageWord(PipelineStage stage);
QString ingestStatusWord(IngestStatus status);

// Something pending or processing.
bool isIngestBatchActive(const IngestBatchProgress& progress);
// A batch that completed cleanly shows no card.
bool ingestBatchNeedsCard(const IngestBatchProgress& progress);
QString progressPillText(double percent);
// The task monitor filtered to one knowledge base; the id is form-encoded, so an id holding "&",
// "=" or "#" still reaches the monitor whole.
QString taskMonitorLocationFor(const QString& knowledgeBaseId);
// A percentage as a bar's value: clamped to 0..100, then divided by 100.
double progressFraction(double percent);

// The reason's translation when the node agent named one, else the file's own message.
QString ingestFailureText(const ActiveFileStatus& file);

struct CancelFeedback {
    bool success = false;
    QString message;
};
CancelFeedback cancelFeedbackOf(const CancelIngestBatchResult& result);

} // namespace tolvane
