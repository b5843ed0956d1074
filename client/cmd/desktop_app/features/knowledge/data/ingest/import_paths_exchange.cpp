#include "features/knowledge/data/ingest/import_paths_exchange.h"

#include "features/knowledge/data/common/knowledge_state_error.h"

#include "core/grpc/ui_dispatch.h"

#include <stdexcept>

namespace tolvane {

std::shared_ptr<ImportPathsExchange> ImportPathsExchange::create(Params params)
{
    if (params.batchSize < 1 || params.batchSize > 500)
        throw std::invalid_argument("batchSize must lie in 1..500, got " + std::to_string(params.batchSize));
    return std::shared_ptr<ImportPathsExchange>(new ImportPathsExchange(std::move(params)));
}

ImportPathsExchange::ImportPathsExchange(Params params) : params_(std::move(params)) {}

void ImportPathsExchange::start(std::unique_ptr<ImportStreamTransport> transport)
{
    transport_ = std::move(transport);
    sendNext();
}

void ImportPathsExchange::sendNext()
{
    if (finished_)
        return;
    kb::ImportLocalPathsRequest request;
    request.set_operation_id(params_.operationId);
    request.set_knowledge_base_id(params_.knowledgeBaseId);
    if (openingSent_) {
        try {
            while (request.files_size() < params_.batchSize) {
                auto entry = params_.source();
                if (!entry)
                    break;
                auto* file = request.add_files();
                file->set_file_path(entry->path);
                file->set_file_name(entry->fileName);
                file->set_mime_type(entry->mimeType);
            }
        } catch (...) {
            fail(std::current_exception());
            return;
        }
        if (request.files_size() == 0) {
            transport_->writesDone();
            return;
        }
    }
    openingSent_ = true;
    awaitingAck_ = true;
    lastBatchEntries_ = request.files_size();
    transport_->write(std::move(request));
}

void ImportPathsExchange::onMessage(const kb::ImportLocalPathsResponse& response)
{
    if (finished_)
        return;
    if (response.operation_id() != params_.operationId) {
        fail(std::make_exception_ptr(KnowledgeStateError(kImportAckMismatch)));
        return;
    }
    if (response.disposition() != kb::IMPORT_SUBMISSION_DISPOSITION_RECEIVING) {
        resolve(response);
        return;
    }
    if (!awaitingAck_) {
        fail(std::make_exception_ptr(KnowledgeStateError(kImportAckUnexpected)));
        return;
    }
    awaitingAck_ = false;
    sentCount_ += lastBatchEntries_;
    if (params_.onSent)
        params_.onSent(sentCount_);
    sendNext();
}

void ImportPathsExchange::onFinished(const grpc::Status& status)
{
    if (finished_)
        return;
    if (!status.ok())
        fail(params_.transportFailure(status));
    else
        fail(std::make_exception_ptr(KnowledgeStateError(kImportEndedWithoutReceipt)));
}

void ImportPathsExchange::fail(std::exception_ptr error)
{
    resolve(std::move(error));
}

void ImportPathsExchange::resolve(Outcome outcome)
{
    if (finished_)
        return;
    finished_ = true;
    awaitingAck_ = false;
    if (transport_)
        transport_->cancel();
    // Outcomes arrive inside the stream's own handlers; the waiting caller resumes only after they
    // returned, so it may drop the stream (or open the next one) safely.
    postToUi([pending = outcome_, value = std::move(outcome)]() mutable { pending->set(std::move(value)); });
}

QCoro::Task<kb::ImportLocalPathsResponse> ImportPathsExchange::result()
{
    auto keepAlive = shared_from_this();
    auto outcome = co_await PendingValue<Outcome>::Awaiter(outcome_);
    if (auto* error = std::get_if<std::exception_ptr>(&outcome))
        std::rethrow_exception(*error);
    co_return std::get<kb::ImportLocalPathsResponse>(std::move(outcome));
}

} // namespace tolvane
