#pragma once

// The node agent's ingest service: import limits, the per-import consent to data processing,
// the progress stream of a batch, its cancel, and the acknowledged import stream.
//
//   auto limits = co_await KBIngestGrpcService::instance().getImportLimits();          // 5 s
//   auto result = co_await KBIngestGrpcService::instance().importLocalPaths(kbId, operationId,
//       source);                                                                        // 3600 s
//   watch_ = KBIngestGrpcService::instance().watchIngestProgress(batchId, kbId, onProgress, onEnd);

#include "features/knowledge/data/common/knowledge_grpc_service.h"
#include "features/knowledge/data/ingest/batch_submit_result.h"
#include "features/knowledge/data/ingest/ingest_batch_progress.h"
#include "features/knowledge/data/ingest/import_path_source.h"

#include "core/grpc/stream_call.h"

#include "brivanta/facade/knowledge/kb_ingest.pb.h"

#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>
#include <optional>
#include <string>

namespace tolvane {

namespace kb = brivanta::facade::knowledge;

using IngestProgressStream = StreamCallPtr<kb::WatchIngestProgressRequest, kb::IngestProgressSnapshot>;

class KBIngestGrpcService : public KnowledgeGrpcService {
public:
    static KBIngestGrpcService& instance();
    using KnowledgeGrpcService::KnowledgeGrpcService;

    static constexpr std::chrono::seconds kLimitsTimeout{5};
    static constexpr std::chrono::seconds kConsentTimeout{10};
    static constexpr std::chrono::seconds kCancelTimeout{15};
    static constexpr std::chrono::seconds kProgressTimeout{1800};
    static constexpr std::chrono::seconds kImportTimeout{3600};
    static constexpr int kMaxBatchSize = 500;

    QCoro::Task<kb::GetImportLimitsResponse> getImportLimits() const;
    QCoro::Task<kb::ImportDataProcessingRequirement> prepareImportDataProcessing(
        std::string operationId, std::string knowledgeBaseId) const;
    QCoro::Task<kb::ImportDataProcessingRequirement> decideImportDataProcessing(
        std::string operationId, std::string knowledgeBaseId, bool approve) const;

    // A failed call throws KnowledgeCallError "取消导入失败: " + the public failure's text.
    QCoro::Task<CancelIngestBatchResult> cancelIngestBatch(std::string batchId, std::string knowledgeBaseId) const;

    // Each snapshot as a record; the call's own status reaches `onFinished` unmapped. Without a
    // channel nothing is sent and onFinished runs later with OK: an empty stream that ends at once.
    IngestProgressStream watchIngestProgress(std::optional<std::string> batchId, std::string knowledgeBaseId,
        std::function<void(const IngestBatchProgress&)> onProgress,
        std::function<void(const CallStatus&)> onFinished) const;

    // Hands every entry of `source` over one ImportLocalPaths stream, one unacknowledged request
    // at a time. Throws std::invalid_argument for a batch size outside 1..500 (nothing sent),
    // KnowledgeStateError for a channel missing or a protocol violation, and KnowledgeCallError
    // "批量提交失败: …" for a failed call.
    QCoro::Task<BatchSubmitResult> importLocalPaths(std::string knowledgeBaseId, std::string operationId,
        ImportPathSource source, int batchSize = kMaxBatchSize,
        std::function<void(int)> onSent = {}) const;
    // The same with entries found batch by batch (a folder walk on a worker), each batch asked for
    // only after the previous request was acknowledged.
    QCoro::Task<BatchSubmitResult> importLocalPaths(std::string knowledgeBaseId, std::string operationId,
        ImportBatchSource batches, int batchSize = kMaxBatchSize,
        std::function<void(int)> onSent = {}) const;

protected:
    QString serviceName() const override { return QStringLiteral("KBIngestGrpcService"); }

private:
    QCoro::Task<BatchSubmitResult> importEntries(std::string knowledgeBaseId, std::string operationId,
        ImportPathSource source, ImportBatchSource batches, int batchSize, std::function<void(int)> onSent) const;
};

} // namespace tolvane
