#pragma once

// One recognition call in flight. Its outcome settles once: completed with the result, failed
// with the public failure (or the raw error), or cancelled. A cancel before the outcome always
// wins, over a late answer too; cancelling again does nothing more.
//
//   auto operation = service.recognizeFile(true, false, false, "builtin", path, {"zh", "en"});
//   ImageOcrOutcome outcome = co_await operation->result();

#include "features/preparation/domain/async_slot.h"
#include "features/preparation/domain/preparation_call.h"
#include "features/vision/domain/image_ocr_result.h"

#include "brivanta/facade/image/ocr.pb.h"

#include <QCoro/QCoroTask>

#include <exception>
#include <memory>
#include <optional>
#include <variant>

namespace tolvane {

class BaseGrpcService;

struct ImageOcrCompleted {
    ImageOcrResult result;
};
struct ImageOcrFailed {
    // CommonPublicFailure, GrpcPublicFailure, or the unexpected error itself.
    std::exception_ptr failure;
};
struct ImageOcrCancelled {};

using ImageOcrOutcome = std::variant<ImageOcrCompleted, ImageOcrFailed, ImageOcrCancelled>;

class ImageOcrOperation {
public:
    // `failures` maps the call's failures and must outlive the call.
    ImageOcrOperation(PreparationCall<brivanta::facade::image::OCRRecognizeResponse> call, const BaseGrpcService& failures);
    ImageOcrOperation(const ImageOcrOperation&) = delete;
    ImageOcrOperation& operator=(const ImageOcrOperation&) = delete;

    // Never fails. One caller awaits it.
    QCoro::Task<ImageOcrOutcome> result();
    // The outcome once settled.
    std::optional<ImageOcrOutcome> outcome() const;
    // Marks the operation cancelled at once and cancels the call the first time.
    void cancel();
    bool cancelled() const { return shared_->cancelled; }

private:
    struct Shared {
        bool cancelled = false;
        std::function<void()> cancelCall;
        std::shared_ptr<AsyncSlot<ImageOcrOutcome>> outcome = std::make_shared<AsyncSlot<ImageOcrOutcome>>();
        std::optional<ImageOcrOutcome> settled;
    };
    static QCoro::Task<void> observe(std::shared_ptr<Shared> shared,
                                     QCoro::Task<brivanta::facade::image::OCRRecognizeResponse> response,
                                     const BaseGrpcService* failures);

    std::shared_ptr<Shared> shared_;
};

}  // namespace tolvane
