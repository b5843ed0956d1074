/*
 * Carries one recognition call to a single stored outcome. The constructor starts observe, which
 * awaits the reply, chooses the outcome and completes the slot that result waits on. The coroutine
 * owns the shared state jointly with the operation, so the call can finish after the operation
 * object is gone. cancel sets a flag and fires the cancel function; the outcome itself is still
 * settled by observe.
 */
#include "features/image_tools/services/ocr/image_ocr_operation.h"
#include "features/image_tools/services/ocr/image_ocr_service.h"

#include "core/async/guarded_launch.h"
#include "core/services/base_grpc_service.h"
#include "core/services/error_record.h"
#include "core/services/grpc_error.h"

namespace tolvane {

namespace image = brivanta::facade::image;

ImageOcrOperation::ImageOcrOperation(PreparationCall<image::OCRRecognizeResponse> call, const BaseGrpcService& failures)
    : shared_(std::make_shared<Shared>())
{
    shared_->cancelCall = std::move(call.cancel);
    launchGuarded(observe(shared_, std::move(call.future), &failures));
}

QCoro::Task<void> ImageOcrOperation::observe(std::shared_ptr<Shared> shared, QCoro::Task<image::OCRRecognizeResponse> response,
                                             const BaseGrpcService* failures)
{
    // Cancelled is the starting value, so the handlers below leave it alone when the flag is set.
    ImageOcrOutcome outcome = ImageOcrCancelled{};
    try {
        const image::OCRRecognizeResponse reply = co_await std::move(response);
        // The flag is read only now, so a cancel issued while waiting wins over a late answer.
        if (shared->cancelled) {
            outcome = ImageOcrCancelled{};
        } else if (hasFailure(reply)) {
            outcome = ImageOcrFailed{std::make_exception_ptr(failures->handleCommonError(&reply.error()))};
        } else {
            outcome = ImageOcrCompleted{imageOcrResultFromResponse(reply)};
        }
    } catch (const GrpcError& error) {
        if (!shared->cancelled) {
            outcome = ImageOcrFailed{std::make_exception_ptr(failures->handleGrpcError(error.status))};
        }
    } catch (...) {
        if (!shared->cancelled) {
            outcome = ImageOcrFailed{std::current_exception()};
        }
    }
    // Copied before the move below, and stored before completing, so a resumed waiter already
    // finds it through outcome().
    shared->settled = outcome;
    shared->outcome->complete(std::move(outcome));
}

QCoro::Task<ImageOcrOutcome> ImageOcrOperation::result()
{
    // The local copy keeps the slot alive while waiting, even if the operation is destroyed
    // meanwhile.
    const std::shared_ptr<AsyncSlot<ImageOcrOutcome>> slot = shared_->outcome;
    auto waiting = slot->wait();
    co_return co_await waiting;
}

std::optional<ImageOcrOutcome> ImageOcrOperation::outcome() const
{
    return shared_->settled;
}

void ImageOcrOperation::cancel()
{
    // Set before the call is cancelled, so observe sees the flag however soon it resumes.
    shared_->cancelled = true;
    // Errors of the cancellation itself are of no interest.
    if (auto cancelCall = std::exchange(shared_->cancelCall, nullptr)) {
        try {
            cancelCall();
        } catch (...) {
        }
    }
}

}  // namespace tolvane
