#pragma once

// The job of a composition page's run (GIF, overlay, stitch): the output folder dialog when the
// page has no folder yet (its answer becomes the page's folder), then one file written. Its
// ToolRunSpec is savedFileRunSpec's; the composition pages say "已保存到 {file}" where they wrote it.
//
//   run_ = new ToolRun<SavedFile>(savedFileRunSpec<SavedFile>(compositionTexts(...), feedback_, prepare), this);
//   return compositionJob(picker_, this, folder, [this](const QString& f) { setFolder(f); },
//                         writeOnWorker([request](const QString& folder) { return write(request, folder); }));

#include "features/image_tools/presentation/pages/run_common/image_tool_run.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace tolvane {

class FilePicker;

using CompositionWriteFn = std::function<QCoro::Task<SavedFile>(QString folder)>;

// The texts of a composition run whose success reads "已保存到 {file}".
SavedFileRunTexts compositionTexts(SavedFileRunTexts texts);

// Writes into `folder`, or, when it is empty, into the folder the dialog gives (handed to
// `onChosen` while the page is there); no answer cancels the run.
ToolRunJob<SavedFile> compositionJob(std::shared_ptr<FilePicker> picker, QWidget* page, QString folder,
                                     std::function<void(const QString& chosen)> onChosen, CompositionWriteFn write);

// `write` on a worker: it gives the name of the file written; what it throws is the failure,
// worded as the tools' "{error}" (toolFailureText).
CompositionWriteFn writeOnWorker(std::function<QString(const QString& folder)> write);

}  // namespace tolvane
