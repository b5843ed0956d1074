#pragma once

// One run of a page that makes a single PDF in a folder (images to PDF, merge): the page shows
// itself busy, the folder is the one chosen before or asked for now (a cancelled dialog ends the
// run quietly), the PDF is made there, and the page is idle again before the outcome is told. A
// failure thrown on the way ends the run the same way. The focus goes back to the control that
// had it when the run began (the start button). Nothing touches the page once it is gone.
//
//   auto running = runPdfIntoFolder(this, outputDirectory_, picker_, {.setBusy = ..., .make = ..., ...});
//   co_await std::move(running);

#include "features/document_tools/services/pdf/pdf_models.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace tolvane {

class FilePicker;

struct PdfFolderRunOutcome {
    PdfResult result;
    int expectedPages = 0;  // told when the result names no count
    QString wishedPath;     // told when the result names no path
};

struct PdfFolderRun {
    // Marks the page busy or idle and redraws it.
    std::function<void(bool)> setBusy;
    // Makes the PDF in the folder; what it needs of the page it reads before its first wait, so
    // that later edits belong to the next run.
    std::function<QCoro::Task<PdfFolderRunOutcome>(QString folder)> make;
    // Tells the outcome; the page is idle again.
    std::function<void(const PdfFolderRunOutcome&)> report;
    // Runs in the handler of a thrown failure, also when the page is gone: the message to tell.
    std::function<QString()> failureMessage;
    // Tells a thrown failure's message; the page is idle again.
    std::function<void(const QString&)> reportFailure;
};

// `folder` is the page's chosen output folder: read at the start and set to the folder used.
QCoro::Task<void> runPdfIntoFolder(QWidget* page, std::optional<QString>& folder, std::shared_ptr<FilePicker> picker,
                                   PdfFolderRun run);

}  // namespace tolvane
