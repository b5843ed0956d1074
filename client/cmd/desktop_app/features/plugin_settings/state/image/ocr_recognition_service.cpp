/*
 * Runs recognitions on the worker and writes their outcome into the shared image items.
 * recognizeSingle makes one call for one image, while recognizeBatch submits a task, follows its
 * progress stream to the end and then fetches the whole result list. Stream events and the fetched
 * list both pass through applyResult, which finds the item by its id. The coroutines use members
 * after their waits, so the service has to outlive the tasks it returns.
 */
#include "features/plugin_settings/state/image/ocr_recognition_service.h"

#include "features/plugin_settings/state/frame/plugin_client_providers.h"

#include "core/async/one_shot.h"
#include "core/i18n/tr.h"
#include "core/log/tagged_logger.h"
#include "core/services/common_public_failure.h"
#include "core/services/error_record.h"
#include "core/services/grpc_error.h"
#include "core/services/grpc_public_failure.h"
#include "core/services/public_error_message.h"
#include "core/state/provider_container.h"

#include <QDateTime>

namespace tolvane {

namespace ocr = brivanta::client::plugins::image_ocr;

namespace {

const TaggedLogger& ocrRecognitionLogger()
{
    static const TaggedLogger log(QStringLiteral("ImageOcrDebug"));
    return log;
}

std::string nowMillis()
{
    return std::to_string(QDateTime::currentMSecsSinceEpoch());
}

bool isTerminal(ocr::ProgressEventType type)
{
    return type == ocr::PROGRESS_EVENT_TYPE_COMPLETED || type == ocr::PROGRESS_EVENT_TYPE_ERROR
        || type == ocr::PROGRESS_EVENT_TYPE_CANCELLED;
}

// An error counts as finished too. This keeps a later progress event or a failure of the whole
// batch from overwriting the outcome an image already has.
bool isFinished(const ImageItem& item)
{
    return item.status == ImageItemStatus::completed || item.status == ImageItemStatus::error;
}

// An id the worker made up matches no item: it is logged and left alone rather than written into
// an image it does not belong to.
ImageItemPtr itemWithId(const QList<ImageItemPtr>& items, const std::string& id)
{
    const QString wanted = QString::fromStdString(id);
    for (const ImageItemPtr& item : items) {
        if (item->id == wanted) {
            return item;
        }
    }
    ocrRecognitionLogger().w(QStringLiteral("Batch event for an unknown image ignored: ") + wanted);
    return nullptr;
}

// An image can be reported by a progress event and again by the final list; the later entry that
// carries an outcome decides the status.
void applyResult(const QList<ImageItemPtr>& items, const ocr::ImageOcrResult& entry)
{
    const ImageItemPtr item = itemWithId(items, entry.image_id());
    if (!item) {
        return;
    }
    // Tested before the result, so an entry carrying both counts as an error.
    if (hasFailure(entry)) {
        item->status = ImageItemStatus::error;
        item->error = commonPublicFailureFromError(&entry.error()).safeFallbackMessage();
        return;
    }
    // An entry with neither a failure nor a result leaves the item as it was.
    if (entry.has_result()) {
        item->status = ImageItemStatus::completed;
        item->processingTimeMs = entry.processing_time_ms();
        item->result = ocrResultFromBatchEntry(entry);
        item->error.reset();
    }
}

// One failure in the forms its handling needs: the text for the log and `onError`, the exception
// for the message written into the items, and the flag for the case that has a message of its own.
struct BatchFailure {
    std::exception_ptr error;
    bool precondition = false;
    QString text;
};

BatchFailure statusFailure(const grpc::Status& status)
{
    return {std::make_exception_ptr(GrpcError(status)), status.error_code() == grpc::StatusCode::FAILED_PRECONDITION,
        grpcPublicFailureFromError(status).safeFallbackMessage()};
}

} // namespace

// `onError` has to be set, because recognizeBatch calls it without a test; an empty `stateChanged`
// is skipped by changed().
OcrRecognitionService::OcrRecognitionService(ProviderContainer& scope, OcrRecognitionOptions options,
    bool continueOnError, bool preserveOrder, std::function<void(const QString&)> onError,
    std::function<void()> stateChanged)
    : scope_(scope), options_(std::move(options)), continueOnError_(continueOnError), preserveOrder_(preserveOrder),
      onError_(std::move(onError)), stateChanged_(std::move(stateChanged))
{
}

void OcrRecognitionService::changed() const
{
    if (stateChanged_) {
        stateChanged_();
    }
}

// The pointer is taken by value, so the coroutine keeps the image alive through the wait even if
// the page drops it from its list.
QCoro::Task<void> OcrRecognitionService::recognizeSingle(ImageItemPtr item)
{
    item->status = ImageItemStatus::processing;
    // Published before the call, so the page can show the image as processing during the wait.
    changed();
    const std::shared_ptr<const ImageOcrServiceClient> client = scope_.read(imageOcrClientProvider);
    QString failure;
    if (!client) {
        failure = commonPublicFailureFromError(nullptr).safeFallbackMessage();
    } else {
        ocr::RecognizeImageRequest request;
        request.set_request_id(nowMillis());
        request.set_image_data(item->bytes.toStdString());
        request.set_filename(item->name.toStdString());
        *request.mutable_options() = protocolOptions(options_);
        const auto answer = co_await client->recognizeImage(std::move(request), nullptr);
        if (!answer.ok()) {
            failure = publicErrorMessage(answer.status);
        } else if (hasFailure(answer.response)) {
            failure = commonPublicFailureFromError(&answer.response.error()).safeFallbackMessage();
        } else {
            item->status = ImageItemStatus::completed;
            item->processingTimeMs = answer.response.processing_time_ms();
            item->result = ocrResultFromResponse(answer.response);
            changed();
            co_return;
        }
    }
    // A missing client, a failed call and a failure inside the answer all arrive here with their
    // text; success has returned above.
    item->status = ImageItemStatus::error;
    item->error = failure;
    changed();
}

QCoro::Task<void> OcrRecognitionService::recognizeBatch(QList<ImageItemPtr> items,
    std::function<void(double, int)> onProgress)
{
    // Without a client only `onError` is called, and the items keep the status they had.
    const std::shared_ptr<const ImageBatchServiceClient> client = scope_.read(imageBatchClientProvider);
    if (!client) {
        onError_(tolvane::tr(QStringLiteral("plugin_manager.service_disconnected")));
        co_return;
    }
    std::optional<BatchFailure> failure;
    ocr::SubmitBatchTaskRequest submit;
    submit.set_batch_id("batch_" + nowMillis());
    submit.set_batch_name(tolvane::tr(QStringLiteral("plugin_manager.image.debug_batch_task")).toStdString());
    // The image bytes are copied into the request, so a batch holds a second copy of every image
    // while it is being submitted.
    for (const ImageItemPtr& item : items) {
        ocr::BatchImageItem* image = submit.add_images();
        image->set_image_id(item->id.toStdString());
        image->set_image_data(item->bytes.toStdString());
        image->set_filename(item->name.toStdString());
    }
    *submit.mutable_default_options() = protocolOptions(options_);
    submit.set_preserve_order(preserveOrder_);
    submit.set_continue_on_error(continueOnError_);
    const auto submitted = co_await client->submitBatchTask(std::move(submit), nullptr);
    if (!submitted.ok()) {
        failure = statusFailure(submitted.status);
    } else if (hasFailure(submitted.response)) {
        const CommonPublicFailure publicFailure = commonPublicFailureFromError(&submitted.response.error());
        failure = BatchFailure{std::make_exception_ptr(publicFailure), false, publicFailure.safeFallbackMessage()};
    }

    if (!failure) {
        // The stream and the fetch use the id from the worker's answer, not the "batch_" id sent
        // with the submit.
        const std::string batchId = submitted.response.batch_id();
        // Shared between this coroutine and the stream handlers. The wait ends on a terminal event
        // or on the end of the stream, whichever comes first.
        auto ended = std::make_shared<OneShot<grpc::Status>>();
        StreamHandlers<ocr::BatchTaskProgressEvent> handlers;
        // `items` is captured as a list of shared pointers, so writes made here reach the same
        // images the page shows.
        handlers.onMessage = [this, items, onProgress, ended](const ocr::BatchTaskProgressEvent& event) {
            // Events that still arrive after a terminal one are dropped, so they neither move the
            // progress nor touch the items.
            if (ended->isDone()) {
                return;
            }
            if (onProgress) {
                onProgress(event.overall_progress(), event.completed_count());
            }
            if (!event.current_image_id().empty()) {
                // Only an unfinished image goes to processing; without the test, an event naming
                // an image that is already done would set it back.
                if (const ImageItemPtr item = itemWithId(items, event.current_image_id()); item && !isFinished(*item)) {
                    item->status = ImageItemStatus::processing;
                }
            }
            if (event.has_completed_result()) {
                applyResult(items, event.completed_result());
            }
            changed();
            // Completed, error and cancelled all end the wait with OK, so even a cancelled task
            // goes on to the fetch, which supplies the results there are. Only a failed stream
            // status skips it.
            if (isTerminal(event.event_type())) {
                ended->complete(grpc::Status::OK);
            }
        };
        handlers.onFinished = [ended](const CallStatus& end) { ended->complete(end.status); };
        ocr::SubscribeBatchTaskProgressRequest follow;
        follow.set_batch_id(batchId);
        auto stream = client->subscribeBatchTaskProgress(std::move(follow), std::move(handlers));
        const grpc::Status end = co_await ended->wait();
        // After a terminal event the stream itself may still be open, so it is closed here.
        stream->cancel();
        if (!end.ok()) {
            failure = statusFailure(end);
        } else {
            ocr::GetBatchTaskResultRequest fetch;
            fetch.set_batch_id(batchId);
            const auto results = co_await client->getBatchTaskResult(std::move(fetch), nullptr);
            if (!results.ok()) {
                failure = statusFailure(results.status);
            } else {
                // The list brings in results the stream did not deliver, for example when it
                // closed with OK before any terminal event.
                for (const ocr::ImageOcrResult& entry : results.response.image_results()) {
                    applyResult(items, entry);
                }
                changed();
                co_return;
            }
        }
    }

    // `failure` is set on every path that gets here, since the success path has returned. A failed
    // precondition gets its own message and leaves the items untouched.
    if (failure->precondition) {
        onError_(tolvane::tr(QStringLiteral("plugin_manager.image.debug_batch_requires_node_task")));
        co_return;
    }
    ocrRecognitionLogger().w(QStringLiteral("Batch recognition failed: ") + failure->text);
    onError_(tolvane::tr(QStringLiteral("plugin_manager.image.batch_recognition_failed"), std::nullopt,
        {{QStringLiteral("error"), failure->text}}));
    const QString message = publicErrorMessage(failure->error);
    // Images with an outcome keep it, and the rest take the shared message. If the stream breaks
    // with 3 of 5 images completed, the other 2 turn to error and the 3 results stay.
    for (const ImageItemPtr& item : items) {
        if (!isFinished(*item)) {
            item->status = ImageItemStatus::error;
            item->error = message;
        }
    }
    changed();
}

} // namespace tolvane
