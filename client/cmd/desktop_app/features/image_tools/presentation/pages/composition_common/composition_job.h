#pragma once

// The run of a composition page (GIF, overlay, stitch) on its ToolRun: the output folder dialog
// when the page has no folder yet (its answer becomes the page's folder), then one file written,
// its end told as feedback: "已保存到 {file}" (or the page's own words) under the done title, or
// the page's failure text with its "{error}".
//
//   run_ = new ToolRun<CompositionWrite>(compositionRunSpec(texts, feedback_, [this] { return prepareRun(); }), this);
//   return compositionJob(picker_, this, folder, [this](const QString& f) { setFolder(f); },
//                         writeOnWorker([request](const QString& folder) { return write(request, folder); }));

#include "core/tool_run/tool_run.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace tolvane {

class AppFeedbackNotifier;
class FilePicker;

// What a composition run gives: the file written, or the failure as the page's "{error}" shows it.
struct CompositionWrite {
    QString written;
    QString failure;  // empty: the file was written
};

struct CompositionRunTexts {
    QString start;
    QString busy;
    QString glyph;
    // Looked up when the run ends.
    QString doneTitleKey;
    QString doneTitleFallback;
    QString failedKey;  // its text takes {error}
    QString failedFallback;
    // The success message for the file written; none: "已保存到 {file}".
    std::function<QString(const QString& written)> doneMessage;
};

using CompositionWriteFn = std::function<QCoro::Task<CompositionWrite>(QString folder)>;

ToolRunSpec<CompositionWrite> compositionRunSpec(CompositionRunTexts texts, AppFeedbackNotifier& feedback,
                                                 std::function<std::optional<ToolRunJob<CompositionWrite>>()> prepare);

// Writes into `folder`, or, when it is empty, into the folder the dialog gives (handed to
// `onChosen` while the page is there); no answer cancels the run.
ToolRunJob<CompositionWrite> compositionJob(std::shared_ptr<FilePicker> picker, QWidget* page, QString folder,
                                            std::function<void(const QString& chosen)> onChosen, CompositionWriteFn write);

// `write` on a worker: it gives the name of the file written; what it throws is the failure,
// worded as the tools' "{error}" (toolFailureText).
CompositionWriteFn writeOnWorker(std::function<QString(const QString& folder)> write);

}  // namespace tolvane
