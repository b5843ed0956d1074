#pragma once

// One OCR run from the node agent's events to the files on disk: the text of the whole document
// in a new text file (a free name next to the proposed one), or one file per page ("1.txt" …) in a
// new folder "<input stem>_ocr_<random>". Cancelling stops the stream and leaves no output behind.
// An operation runs once.
//
//   auto operation = std::make_shared<PDFOCRExportOperation>(reader);
//   const PDFOCRExportResult result = co_await operation->run(input, progress, output, byPage);

#include "features/document_tools/services/ocr/ocr_event_reader.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

namespace tolvane {

struct PDFOCRExportResult {
    enum class Kind { saved, failed, cancelled };
    Kind kind = Kind::failed;
    QString path;                    // saved: the text file, or the folder of pages
    std::optional<QString> message;  // failed: a user-safe text, or none
};

class PDFOCRExportOperation {
public:
    explicit PDFOCRExportOperation(std::shared_ptr<PdfOcrEventReader> reader);

    // Raises StateError "PDF OCR 操作不能重复执行" when called a second time.
    QCoro::Task<PDFOCRExportResult> run(QString inputPath, std::function<void(double)> onProgress, QString outputPath,
                                        bool byPage);
    QCoro::Task<void> cancel();
    bool isCancelled() const { return cancelled_->load(); }

private:
    std::shared_ptr<PdfOcrEventReader> reader_;
    std::shared_ptr<std::atomic<bool>> cancelled_ = std::make_shared<std::atomic<bool>>(false);
    bool started_ = false;
};

}  // namespace tolvane
