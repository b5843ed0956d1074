#include "features/image_tools/presentation/pages/batch_code_common/batch_code_files.h"

#include "features/image_tools/services/code/batch_code_output_naming.h"

#include "core/async/run_on_worker.h"
#include "core/file/output/lite_output_file_target.h"
#include "core/log/tagged_logger.h"

#include <QDir>

namespace tolvane {

QCoro::Task<bool> writeBatchCodeFiles(std::shared_ptr<BatchCodeRun> run, QStringList lines, BatchCodeFiles files,
                                      const TaggedLogger& logger, QString failureLog, BatchCodeWriter writeOne,
                                      std::function<void()> onProgress)
{
    const QString folder = files.folder;
    QCoro::Task<bool> creating = runOnWorker([folder] { return QDir().mkpath(folder); });
    const bool created = co_await std::move(creating);
    if (!created) {
        logger.w(QStringLiteral("无法创建输出目录: ") + folder);
        run->finished = true;
        co_return false;
    }

    const QStringList names = BatchCodeOutputNaming::uniqueFileNames(lines, files.format, files.stem);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (run->cancelRequested) {
            break;
        }
        const QString path =
            QDir(folder).filePath(LiteOutputFileTarget::normalizeFileName(files.format, files.stem, names.at(i)));
        try {
            QCoro::Task<QString> writing = writeOne(i, path);
            const QString written = co_await std::move(writing);
            ++run->successCount;
            run->generatedFiles.append(written);
        } catch (...) {
            ++run->failedCount;
            run->failedItems.append(batchCodeFailedItemText(lines.at(i)));
            logger.w(failureLog + batchCodeFailedItemText(lines.at(i)));
        }
        run->currentIndex = int(i + 1);
        onProgress();
    }
    run->finished = true;
    co_return true;
}

}  // namespace tolvane
