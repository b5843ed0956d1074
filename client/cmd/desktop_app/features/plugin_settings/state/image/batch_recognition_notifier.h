#pragma once

// What the OCR debug page gathers and runs, kept for the whole app so leaving the tab and coming
// back shows the same images, options and results. Items are shared and changed in place by a
// run; notifyStateChanged republishes them.
//
//   auto& batch = scope.read(batchRecognitionProvider);
//   batch.addImages(items);
//   batch.startProcessing();

#include "features/plugin_settings/state/image/ocr_recognition_service.h"

#include "core/state/notifier.h"
#include "core/state/provider.h"

namespace tolvane {

struct BatchRecognitionState {
    QList<ImageItemPtr> images;
    int selectedIndex = -1;
    bool isProcessing = false;
    double progress = 0;
    int completedCount = 0;
    OcrRecognitionOptions uiOptions;
    bool continueOnError = true;
    bool preserveOrder = false;
    // Raised by every republish, so a redraw follows in-place changes of the items.
    quint64 revision = 0;

    bool operator==(const BatchRecognitionState&) const = default;
};

class BatchRecognitionNotifier : public Notifier<BatchRecognitionState> {
public:
    void updateOptions(OcrRecognitionOptions options);
    void updateBatchParams(std::optional<bool> continueOnError, std::optional<bool> preserveOrder);
    // Appends the items whose path is not listed yet; nothing is published when none is new.
    void addImages(const QList<ImageItemPtr>& items);
    void removeImage(int index);
    void clearImages();
    void selectImage(int index);
    void startProcessing();
    void updateProgress(int completedCount, double progress);
    void endProcessing();
    void notifyStateChanged();

private:
    void publish(BatchRecognitionState next);
};

extern const NotifierProvider<BatchRecognitionNotifier> batchRecognitionProvider;

// The extensions of images a drop or a folder scan takes (lower case, no dot).
const QStringList& ocrImageExtensions();
// Items made from files read once now ("<epoch ms>_<n>" ids, counted from `firstNumber`);
// unreadable files are left out, and so are files above the picture file bound, whose names go
// to `tooLarge` (each item holds its whole file until the page lets it go). Blocking: run on a
// worker.
QList<ImageItemPtr> imageItemsFromFilesNow(const QStringList& paths, int firstNumber = 0, QStringList* tooLarge = nullptr);

} // namespace tolvane
