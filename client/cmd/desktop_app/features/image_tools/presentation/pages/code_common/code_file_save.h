#pragma once

// The end of saving one QR code or barcode file: the write, then, unless the page closed
// meanwhile, "已保存到 <file name>" under the code's own title or "保存失败: <error>" (an
// AppError's own text, any other failure's public message), and `onEnd`.
//
//   QCoro::Task<void> saving = saveCodeFile(this, feedback_, [request, path] { return render(request, path); },
//                                           "image_tools.barcode.saved", "条形码已保存", [this] { stopSaving(); });
//   co_await std::move(saving);

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>

class QWidget;

namespace tolvane {

class AppFeedbackNotifier;

QCoro::Task<void> saveCodeFile(QWidget* page, AppFeedbackNotifier& feedback, std::function<QCoro::Task<QString>()> write,
                               QString savedTitleKey, QString savedTitleFallback, std::function<void()> onEnd);

// Before a save: asks for the output folder when none is chosen yet. False when it is still
// missing, the page has closed or a save began meanwhile; true at once when a folder is set.
QCoro::Task<bool> ensureCodeOutputDir(QWidget* page, std::function<QString()> outputDir,
                                      std::function<QCoro::Task<void>()> selectOutputDir, std::function<bool()> isSaving);

// The file of one code in `folder`: `proposed` made a safe name for `format` (`stem` when
// nothing usable is left of it).
QString codeFilePathIn(const QString& folder, const QString& format, const QString& stem, const QString& proposed);

}  // namespace tolvane
