#pragma once

// One recognition run of the OCR debug tab: a single image through RecognizeImage, or several as
// one batch task (submit, follow its progress stream, then fetch the final results). It writes
// each item's status, result and error in place and calls `stateChanged` so the page redraws.
// Failures reach the user through `onError` and the items; nothing is thrown.
//
//   OcrRecognitionService run(scope, options, continueOnError, preserveOrder, onError, stateChanged);
//   co_await run.recognizeBatch(items, [](double progress, int completed) { ... });

#include "features/plugin_settings/data/image/ocr_debug_records.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>

namespace tolvane {

class ProviderContainer;

using ImageItemPtr = std::shared_ptr<ImageItem>;

class OcrRecognitionService {
public:
    OcrRecognitionService(ProviderContainer& scope, OcrRecognitionOptions options, bool continueOnError,
        bool preserveOrder, std::function<void(const QString&)> onError, std::function<void()> stateChanged);

    QCoro::Task<void> recognizeSingle(ImageItemPtr item);
    QCoro::Task<void> recognizeBatch(QList<ImageItemPtr> items, std::function<void(double, int)> onProgress);

private:
    void changed() const;

    ProviderContainer& scope_;
    OcrRecognitionOptions options_;
    bool continueOnError_;
    bool preserveOrder_;
    std::function<void(const QString&)> onError_;
    std::function<void()> stateChanged_;
};

} // namespace tolvane
