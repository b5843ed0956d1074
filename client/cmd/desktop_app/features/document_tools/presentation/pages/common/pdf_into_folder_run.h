#pragma once

// The run of a document page that writes one PDF into a folder (merge, images to PDF): the folder
// chosen before, else asked for as the run starts and kept for later runs; the PDF made there from
// what the page read at the start; the outcome told once, in the page's words: a PDF the engine
// refused with its reason, a thrown failure with its public reason, a written one with its page
// count and name.
//
//   run_ = new ToolRun<PdfWritten>(pdfIntoFolderSpec(feedback_, {.run = {.start = ...}, .failed = {"...", "..."}, ...},
//                                                    [this] { return prepareRun(); }, [this] { rebuild(); }), this);
//   return pdfIntoFolderJob(picker_, this, outputDirectory_, [this](const QString& folder) { ... }, work);

#include "features/document_tools/services/pdf/pdf_models.h"

#include "core/tool_run/tool_run.h"

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace tolvane {

class AppFeedbackNotifier;
class FilePicker;

struct PdfWritten {
    PdfResult result;
    int expectedPages = 0;  // told when the result names no count
    QString wishedPath;     // told when the result names no path
};

// A text of the tables by its key and default, filled in when the run ends.
struct PdfRunText {
    const char* key;
    const char* fallback;
};

struct PdfIntoFolderTexts {
    ToolRunTexts run;
    PdfRunText failed;   // {error}: the engine's reason
    PdfRunText thrown;   // {error}: the public reason of a thrown failure
    PdfRunText written;  // {count} pages into {file}
};

// `onEnd` redraws the page before the outcome is told.
ToolRunSpec<PdfWritten> pdfIntoFolderSpec(AppFeedbackNotifier& feedback, PdfIntoFolderTexts texts,
                                          std::function<std::optional<ToolRunJob<PdfWritten>>()> prepare,
                                          std::function<void()> onEnd);

// `keep` takes a folder asked for as the page's choice; `work` writes into run.chosen().
ToolRunJob<PdfWritten> pdfIntoFolderJob(std::shared_ptr<FilePicker> picker, QWidget* owner, std::optional<QString> chosen,
                                        std::function<void(const QString&)> keep,
                                        std::function<QCoro::Task<PdfWritten>(ToolRunContext)> work);

}  // namespace tolvane
