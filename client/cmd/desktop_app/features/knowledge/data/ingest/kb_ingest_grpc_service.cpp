/*
 * Carries the import feature's calls to the ingest service: limits, consent, cancelling, progress
 * and the import itself. The unary calls go through callChecked, each with its own deadline, while
 * progress is a server stream feeding callbacks. Both importLocalPaths overloads meet in
 * importEntries, which opens a bidirectional stream, connects it to an ImportPathsExchange and
 * turns the final receipt into a BatchSubmitResult. Errors from cancelling and importing are
 * rewrapped with a text that names the step.
 */
#include "features/knowledge/data/ingest/kb_ingest_grpc_service.h"

#include "features/knowledge/data/common/knowledge_call_error.h"
#include "features/knowledge/data/ingest/import_paths_exchange.h"
#include "features/knowledge/data/ingest/ingest_conversions.h"

#include "core/connection/recovery/node_agent_connector.h"
#include "core/grpc/ui_dispatch.h"

namespace tolvane {

namespace {

// Joins the service path and the method name: "GetImportLimits" gives
// "/brivanta.facade.knowledge.KnowledgeIngestService/GetImportLimits".
std::string method(const char* name)
{
    return std::string("/brivanta.facade.knowledge.KnowledgeIngestService/") + name;
}

std::chrono::milliseconds ms(std::chrono::seconds s)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(s);
}

using ImportCall = StreamCallPtr<kb::ImportLocalPathsRequest, kb::ImportLocalPathsResponse>;

// Lets the exchange write to a real stream without knowing its type. It holds the call, so the
// call handle lives as long as the exchange that owns this transport.
class StreamTransport final : public ImportStreamTransport {
public:
    explicit StreamTransport(ImportCall call) : call_(std::move(call)) {}
    void write(kb::ImportLocalPathsRequest request) override { call_->write(std::move(request)); }
    void writesDone() override { call_->writesDone(); }
    void cancel() override { call_->cancel(); }

private:
    ImportCall call_;
};

} // namespace

KBIngestGrpcService& KBIngestGrpcService::instance()
{
    static KBIngestGrpcService service(NodeAgentConnector::instance());
    return service;
}

QCoro::Task<kb::GetImportLimitsResponse> KBIngestGrpcService::getImportLimits() const
{
    co_return co_await callChecked<kb::GetImportLimitsRequest, kb::GetImportLimitsResponse>(
        method("GetImportLimits"), {}, ms(kLimitsTimeout));
}

QCoro::Task<kb::ImportDataProcessingRequirement> KBIngestGrpcService::prepareImportDataProcessing(
    std::string operationId, std::string knowledgeBaseId) const
{
    kb::PrepareImportDataProcessingRequest request;
    request.set_operation_id(std::move(operationId));
    request.set_knowledge_base_id(std::move(knowledgeBaseId));
    co_return co_await callChecked<kb::PrepareImportDataProcessingRequest, kb::ImportDataProcessingRequirement>(
        method("PrepareImportDataProcessing"), std::move(request), ms(kConsentTimeout));
}

QCoro::Task<kb::ImportDataProcessingRequirement> KBIngestGrpcService::decideImportDataProcessing(
    std::string operationId, std::string knowledgeBaseId, bool approve) const
{
    kb::DecideImportDataProcessingRequest request;
    request.set_operation_id(std::move(operationId));
    request.set_knowledge_base_id(std::move(knowledgeBaseId));
    // A refusal is sent as an explicit REJECT, so false still tells the node agent something.
    request.set_decision(approve ? kb::IMPORT_DATA_PROCESSING_DECISION_APPROVE
                                 : kb::IMPORT_DATA_PROCESSING_DECISION_REJECT);
    co_return co_await callChecked<kb::DecideImportDataProcessingRequest, kb::ImportDataProcessingRequirement>(
        method("DecideImportDataProcessing"), std::move(request), ms(kConsentTimeout));
}

QCoro::Task<CancelIngestBatchResult> KBIngestGrpcService::cancelIngestBatch(
    std::string batchId, std::string knowledgeBaseId) const
{
    kb::CancelIngestBatchRequest request;
    request.set_knowledge_base_id(std::move(knowledgeBaseId));
    request.set_batch_id(std::move(batchId));
    // Only a failed call is reworded here. A missing channel still throws KnowledgeStateError, and
    // a reply such as NOT_FOUND is converted into an outcome, so callers have to handle both.
    try {
        auto calling = callChecked<kb::CancelIngestBatchRequest, kb::CancelIngestBatchResponse>(
            method("CancelIngestBatch"), std::move(request), ms(kCancelTimeout));
        const auto reply = co_await std::move(calling);
        co_return convertToCancelIngestBatchResult(reply);
    } catch (const GrpcPublicFailure& failure) {
        throw KnowledgeCallError("取消导入失败: " + failure.safeFallbackMessage().toStdString());
    }
}

IngestProgressStream KBIngestGrpcService::watchIngestProgress(std::optional<std::string> batchId,
    std::string knowledgeBaseId, std::function<void(const IngestBatchProgress&)> onProgress,
    std::function<void(const CallStatus&)> onFinished) const
{
    // Unlike the unary calls this does not throw. The caller gets a null stream, and onFinished
    // follows through the event loop with a default CallStatus, so it does not run before the
    // caller has the return value.
    if (!hasChannel()) {
        postToUi([onFinished = std::move(onFinished)] {
            if (onFinished)
                onFinished(CallStatus{});
        });
        return nullptr;
    }
    StreamHandlers<kb::IngestProgressSnapshot> handlers;
    // Both callbacks may be empty. The conversion runs once per message, and is skipped when
    // nobody listens.
    handlers.onMessage = [onProgress = std::move(onProgress)](const kb::IngestProgressSnapshot& snapshot) {
        if (onProgress)
            onProgress(convertToIngestBatchProgress(snapshot));
    };
    handlers.onFinished = std::move(onFinished);
    kb::WatchIngestProgressRequest request;
    request.set_knowledge_base_id(std::move(knowledgeBaseId));
    // An absent batch id and an empty one look the same to the node agent.
    request.set_batch_id(batchId.value_or(std::string()));
    return serverStream<kb::WatchIngestProgressRequest, kb::IngestProgressSnapshot>(method("WatchIngestProgress"),
        std::move(request), createCallOptions(ms(kProgressTimeout)), std::move(handlers));
}

QCoro::Task<BatchSubmitResult> KBIngestGrpcService::importLocalPaths(std::string knowledgeBaseId,
    std::string operationId, ImportPathSource source, int batchSize, std::function<void(int)> onSent) const
{
    // The empty `{}` is what makes create() wrap the plain source into a batch source.
    return importEntries(std::move(knowledgeBaseId), std::move(operationId), std::move(source), {}, batchSize,
        std::move(onSent));
}

QCoro::Task<BatchSubmitResult> KBIngestGrpcService::importLocalPaths(std::string knowledgeBaseId,
    std::string operationId, ImportBatchSource batches, int batchSize, std::function<void(int)> onSent) const
{
    // `batches` must hold a function here: with an empty one create() would fall back to the
    // equally empty source.
    return importEntries(std::move(knowledgeBaseId), std::move(operationId), {}, std::move(batches), batchSize,
        std::move(onSent));
}

QCoro::Task<BatchSubmitResult> KBIngestGrpcService::importEntries(std::string knowledgeBaseId,
    std::string operationId, ImportPathSource source, ImportBatchSource batches, int batchSize,
    std::function<void(int)> onSent) const
{
    // Checked first, so that without a channel no entry is pulled and no stream is opened. As this
    // is a coroutine, the exception reaches the caller on awaiting the task.
    requireChannel();
    ImportPathsExchange::Params params;
    params.knowledgeBaseId = std::move(knowledgeBaseId);
    params.operationId = std::move(operationId);
    params.source = std::move(source);
    params.batches = std::move(batches);
    params.batchSize = batchSize;
    params.onSent = std::move(onSent);
    // Captures `this`, so the service must outlive the import. It is used for a non-OK status;
    // protocol and source errors keep their own text.
    params.transportFailure = [this](const grpc::Status& status) {
        const auto failure = handleGrpcError(status);
        return std::make_exception_ptr(
            KnowledgeCallError("批量提交失败: " + failure.safeFallbackMessage().toStdString()));
    };
    // A bad batch size throws here, before a stream exists that would need cancelling.
    auto exchange = ImportPathsExchange::create(std::move(params));

    // The exchange owns the transport and so the call, whose handlers point back here. A strong
    // pointer in them would close a cycle, and a late message after the exchange is gone now finds
    // nothing to call.
    std::weak_ptr<ImportPathsExchange> weak = exchange;
    StreamHandlers<kb::ImportLocalPathsResponse> handlers;
    handlers.onMessage = [weak](const kb::ImportLocalPathsResponse& response) {
        if (auto live = weak.lock())
            live->onMessage(response);
    };
    handlers.onFinished = [weak](const CallStatus& end) {
        if (auto live = weak.lock())
            live->onFinished(end.status);
    };
    // One deadline spans the whole exchange, including the time spent finding entries between
    // batches, not each batch separately.
    auto call = openBidiStream<kb::ImportLocalPathsRequest, kb::ImportLocalPathsResponse>(channel(),
        method("ImportLocalPaths"), withClientInterceptors(createCallOptions(ms(kImportTimeout))),
        std::move(handlers));
    // Starts after the handlers are connected, since the acknowledgement of the opening is what
    // sets the first batch going.
    exchange->start(std::make_unique<StreamTransport>(std::move(call)));
    auto receipt = co_await exchange->result();
    // A conflict is returned like any other receipt, not thrown, so callers must look at `outcome`
    // before treating the import as accepted.
    co_return BatchSubmitResult::fromReceipt(receipt);
}

} // namespace tolvane
