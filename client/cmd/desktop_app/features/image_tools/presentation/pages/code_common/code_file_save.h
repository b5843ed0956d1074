#pragma once

// The run of saving one QR code or barcode file on the page's ToolRun: the folder dialog first
// when the page has none yet (its answer becomes the page's folder), the write on a worker, then
// "已保存到 <file name>" under the code's own title or "保存失败: <error>" (an AppError's own
// text, any other failure's public message).
//
//   run_ = new ToolRun<SavedFile>(codeSaveRunSpec({.start = ..., .busy = ..., .doneTitleKey = ...}, feedback_, prepare), this);
//   return codeSaveJob(picker_, this, state_.outputDir, [this](const QString& f) { setFolder(f); },
//                      [request](QString folder) { return renderFile(request, folder); });

#include "features/image_tools/presentation/pages/run_common/image_tool_run.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace tolvane {

class FilePicker;

// `texts` with the codes' success and failure words; its start, busy, glyph and title are the page's.
ToolRunSpec<SavedFile> codeSaveRunSpec(SavedFileRunTexts texts, AppFeedbackNotifier& feedback,
                                       std::function<std::optional<ToolRunJob<SavedFile>>()> prepare);

// Writes with `write` (it gives the file written, working off the UI thread) into `folder`, or,
// when it is empty, into the folder the dialog gives; no answer cancels the run.
ToolRunJob<SavedFile> codeSaveJob(std::shared_ptr<FilePicker> picker, QWidget* page, QString folder,
                                  std::function<void(const QString& chosen)> onChosen,
                                  std::function<QCoro::Task<QString>(QString folder)> write);

// The file of one code in `folder`: `proposed` made a safe name for `format` (`stem` when
// nothing usable is left of it).
QString codeFilePathIn(const QString& folder, const QString& format, const QString& stem, const QString& proposed);

}  // namespace tolvane
