/*
 * Runs one import as a strict alternation: send a request, wait for its acknowledgement, fetch the
 * next batch. onMessage drives the loop by calling sendNext, and an empty batch closes the sending
 * side, after which the final receipt is awaited. Receipts, protocol errors, source errors and a
 * closed stream all end in resolve, which lets the first one through. State is kept in plain
 * members without locks, so the handlers have to run on the UI thread, like the pulls.
 */
#include "features/knowledge/data/ingest/import_paths_exchange.h"

#include "features/knowledge/data/common/knowledge_state_error.h"

#include "core/async/guarded_launch.h"
#include "core/grpc/ui_dispatch.h"

#include <stdexcept>

namespace tolvane {

std::shared_ptr<ImportPathsExchange> ImportPathsExchange::create(Params params)
{
    // Zero could not work: every batch would come back empty, which sendBatch takes as the end of
    // the entries.
    if (params.batchSize < 1 || params.batchSize > 500)
        throw std::invalid_argument("batchSize must lie in 1..500, got " + std::to_string(params.batchSize));
    if (!params.batches) {
        // A plain source is pulled in place, entry by entry, up to one batch.
        params.batches = [source = std::move(params.source)](int max) -> QCoro::Task<std::vector<LocalPathEntry>> {
            std::vector<LocalPathEntry> batch;
            while (static_cast<int>(batch.size()) < max) {
                std::optional<LocalPathEntry> entry = source();
                if (!entry)
                    break;
                batch.push_back(std::move(*entry));
            }
            co_return batch;
        };
    }
    return std::shared_ptr<ImportPathsExchange>(new ImportPathsExchange(std::move(params)));
}

ImportPathsExchange::ImportPathsExchange(Params params) : params_(std::move(params)) {}

// Call once, after the stream's handlers are in place; the opening request goes out from here.
void ImportPathsExchange::start(std::unique_ptr<ImportStreamTransport> transport)
{
    transport_ = std::move(transport);
    sendNext();
}

void ImportPathsExchange::sendNext()
{
    if (finished_)
        return;
    // The opening carries the ids but no files, and it must be acknowledged like a batch before
    // the first entries are pulled.
    if (!openingSent_) {
        openingSent_ = true;
        kb::ImportLocalPathsRequest opening;
        opening.set_operation_id(params_.operationId);
        opening.set_knowledge_base_id(params_.knowledgeBaseId);
        send(std::move(opening));
        return;
    }
    // Started eagerly: a batch that is ready at once (a plain source) is sent before this returns.
    launchGuarded(fetchAndSend(weak_from_this()));
}

QCoro::Task<void> ImportPathsExchange::fetchAndSend(std::weak_ptr<ImportPathsExchange> weak)
{
    ImportBatchSource batches;
    int max = 0;
    if (auto self = weak.lock()) {
        // A local copy keeps the callable and its captures alive while the fetch is suspended,
        // even if the exchange is destroyed meanwhile. Only the weak pointer is held across the
        // wait, so a slow folder walk does not prolong the exchange.
        batches = self->params_.batches;
        max = self->params_.batchSize;
    } else {
        co_return;
    }
    std::vector<LocalPathEntry> entries;
    std::exception_ptr failure;
    try {
        entries = co_await batches(max);
    } catch (...) {
        // Kept for later so that the check for a finished exchange comes first; an error from a
        // walk that outlived it is dropped.
        failure = std::current_exception();
    }
    // A receipt that came while the batch was being found ended the exchange: nothing more is sent.
    auto self = weak.lock();
    if (!self || self->finished_)
        co_return;
    if (failure) {
        self->fail(failure);
        co_return;
    }
    self->sendBatch(std::move(entries));
}

void ImportPathsExchange::sendBatch(std::vector<LocalPathEntry> entries)
{
    // Empty means the end, so a batch source must not return an empty batch while it still has
    // entries.
    if (entries.empty()) {
        transport_->writesDone();
        return;
    }
    kb::ImportLocalPathsRequest request;
    request.set_operation_id(params_.operationId);
    request.set_knowledge_base_id(params_.knowledgeBaseId);
    for (LocalPathEntry& entry : entries) {
        auto* file = request.add_files();
        file->set_file_path(std::move(entry.path));
        file->set_file_name(std::move(entry.fileName));
        file->set_mime_type(std::move(entry.mimeType));
    }
    send(std::move(request));
}

void ImportPathsExchange::send(kb::ImportLocalPathsRequest request)
{
    awaitingAck_ = true;
    // Remembered until the acknowledgement, because progress counts acknowledged entries, not
    // written ones.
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
    // Any disposition but RECEIVING is final, a conflict included, and is accepted even while a
    // batch is unacknowledged.
    if (response.disposition() != kb::IMPORT_SUBMISSION_DISPOSITION_RECEIVING) {
        resolve(response);
        return;
    }
    // Catches a second acknowledgement for the same request, and one that arrives after the
    // sending side was closed.
    if (!awaitingAck_) {
        fail(std::make_exception_ptr(KnowledgeStateError(kImportAckUnexpected)));
        return;
    }
    awaitingAck_ = false;
    // For 1,200 entries in batches of 500, onSent receives 0 for the opening, then 500, 1000 and
    // 1200.
    sentCount_ += lastBatchEntries_;
    if (params_.onSent)
        params_.onSent(sentCount_);
    sendNext();
}

void ImportPathsExchange::onFinished(const grpc::Status& status)
{
    if (finished_)
        return;
    // Getting here means no receipt came first, so even an OK status is a failure.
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
    // Set before cancel(), so that whatever the cancelled stream still reports is ignored.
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
    // The stream's handlers may hold weak references; this one keeps the exchange alive while the
    // caller waits.
    auto keepAlive = shared_from_this();
    auto outcome = co_await PendingValue<Outcome>::Awaiter(outcome_);
    if (auto* error = std::get_if<std::exception_ptr>(&outcome))
        std::rethrow_exception(*error);
    co_return std::get<kb::ImportLocalPathsResponse>(std::move(outcome));
}

} // namespace tolvane
