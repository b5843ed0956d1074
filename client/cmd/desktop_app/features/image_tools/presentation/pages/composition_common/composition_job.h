#pragma once

// The run of a composition page (GIF, overlay, stitch) and its bar: the output folder dialog when
// the page has no folder yet (its answer becomes the page's folder), then one file written. Its
// ToolRunSpec is savedFileRunSpec's; the GIF and overlay pages say "已保存到 {file}" where they
// wrote it.
//
//   run_(compositionRun(this, {.start = ..., .failedFallback = ...}, feedback, [this] { return prepareRun(); }))
//   return compositionJob(picker_, this, folder, [this](const QString& f) { setFolder(f); },
//                         writeOnWorker([request](const QString& folder) { return write(request, folder); }));
//   runBar_ = keptCompositionRunBar(*frame_, runBar_, run_, images_.size(), "overlay_start", [] { return statusLabel(); });

#include "features/image_tools/presentation/pages/run_common/image_tool_run.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>
#include <memory>

class QObject;
class QWidget;

namespace tolvane {

class FilePicker;
class ToolPageFrame;
class ToolRunBar;

using CompositionWriteFn = std::function<QCoro::Task<SavedFile>(QString folder)>;

// The run of `page` (its child) whose success reads "已保存到 {file}".
ToolRun<SavedFile>* compositionRun(QObject* page, SavedFileRunTexts texts, AppFeedbackNotifier& feedback,
                                   std::function<std::optional<ToolRunJob<SavedFile>>()> prepare);

// The frame's run bar, kept: made once two images or more would go in (the start of `run` under
// `key` beside the line `status` builds, once), then only shown or hidden as the count comes and goes.
// Gives the bar, none while it has never been needed.
ToolRunBar* keptCompositionRunBar(ToolPageFrame& frame, ToolRunBar* bar, ToolRunBase* run, qsizetype images, const QString& key,
                                  const std::function<QWidget*()>& status);

// Writes into `folder`, or, when it is empty, into the folder the dialog gives (handed to
// `onChosen` while the page is there); no answer cancels the run.
ToolRunJob<SavedFile> compositionJob(std::shared_ptr<FilePicker> picker, QWidget* page, QString folder,
                                     std::function<void(const QString& chosen)> onChosen, CompositionWriteFn write);

// `write` on a worker: it gives the name of the file written; what it throws is the failure,
// worded as the tools' "{error}" (publicErrorMessage).
CompositionWriteFn writeOnWorker(std::function<QString(const QString& folder)> write);

}  // namespace tolvane
