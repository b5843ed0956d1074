#pragma once

// The run both batch pages share once the folder is chosen: the folder made on a worker, then one
// file per line under its unique name (`stem` when a line gives none), the counters kept on `run`
// and `onProgress` called after each line. A cancel (`cancelled` true) stops before the next line;
// a failed line is counted and listed, and the run goes on. False (logged) when the folder cannot
// be made.
//
//   QCoro::Task<bool> writing = writeBatchCodeFiles(run, lines, {folder, format, "qrcode"}, logger(),
//       "二维码生成失败: ", [](qsizetype line, QString path) { return render(line, path); }, refresh, cancelled);

#include "features/image_tools/presentation/pages/batch_code_common/batch_code_progress.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace tolvane {

class AppFeedbackNotifier;
class TaggedLogger;

struct BatchCodeFiles {
    QString folder;
    QString format;
    QString stem;
};

// Writes the file of line `index` at `path` and gives the path written.
using BatchCodeWriter = std::function<QCoro::Task<QString>(qsizetype index, QString path)>;

QCoro::Task<bool> writeBatchCodeFiles(std::shared_ptr<BatchCodeRun> run, QStringList lines, BatchCodeFiles files,
                                      const TaggedLogger& logger, QString failureLog, BatchCodeWriter writeOne,
                                      std::function<void()> onProgress, std::function<bool()> cancelled);

// What the user is told once the run is over: that the folder could not be made, or what a
// cancel left written, or the counts in the page's own text ({success} and {failed}).
void reportBatchCodeFolderFailure(AppFeedbackNotifier& feedback, const QString& folder);
void reportBatchCodeOutcome(AppFeedbackNotifier& feedback, const BatchCodeRun& run, bool cancelled, const QString& completeKey,
                            const QString& completeFallback);

}  // namespace tolvane
