/*
 * Wraps the writing of one code file as a run: codeSaveRunSpec supplies the words for its end and
 * codeSaveJob the work and the folder question. The job calls writeCode, which turns every
 * exception of the writer into a SavedFile with an error, so the run reads the outcome from the
 * result.
 */
#include "features/image_tools/presentation/pages/code_common/code_file_save.h"

#include "core/async/error_text.h"
#include "core/file/output/output_name.h"
#include "core/i18n/tr_literal.h"
#include "core/log/tagged_logger.h"
#include "core/services/public_error_message.h"

#include <QDir>
#include <QFileInfo>

namespace tolvane {

namespace {

const TaggedLogger& codeFileSaveLogger()
{
    static const TaggedLogger log(QStringLiteral("CodeFileSave"));
    return log;
}

// Both parameters are taken by value: the coroutine's frame then owns them while it is suspended,
// even if the job that started it is gone.
QCoro::Task<SavedFile> writeCode(std::function<QCoro::Task<QString>(QString folder)> write, QString folder)
{
    SavedFile saved;
    try {
        // Called inside the try, so a writer that throws before it gives a task is reported like
        // one that fails while awaited.
        QCoro::Task<QString> writing = write(std::move(folder));
        saved.outputPath = co_await std::move(writing);
        saved.success = true;
    } catch (...) {
        // The renderer's refusals carry the tables' words; an encoder's or the system's own
        // words go to the log only.
        codeFileSaveLogger().w(QStringLiteral("保存失败: ") + describeError(std::current_exception()));
        saved.error = publicErrorMessage(std::current_exception());
    }
    co_return saved;
}

}  // namespace

ToolRunSpec<SavedFile> codeSaveRunSpec(SavedFileRunTexts texts, AppFeedbackNotifier& feedback,
                                       std::function<std::optional<ToolRunJob<SavedFile>>()> prepare)
{
    // These replace whatever failure and success words the page passed in.
    texts.failedKey = QStringLiteral("image_tools.qrcode.feedback.save_failed");
    texts.failedFallback = QStringLiteral("保存失败: {error}");
    texts.doneMessage = [](const QString& written) {
        return t("image_tools.qrcode.feedback.saved", "已保存到 {file}", {{QStringLiteral("file"), QFileInfo(written).fileName()}});
    };
    return savedFileRunSpec<SavedFile>(std::move(texts), feedback, std::move(prepare));
}

ToolRunJob<SavedFile> codeSaveJob(std::shared_ptr<FilePicker> picker, QWidget* page, QString folder,
                                  std::function<void(const QString& chosen)> onChosen,
                                  std::function<QCoro::Task<QString>(QString folder)> write)
{
    // The chosen folder is known only once the run is going, hence the test inside the work.
    // `folder` is copied, not moved, because it is read again below to decide whether to ask.
    ToolRunJob<SavedFile> job{.work = [folder, write = std::move(write)](ToolRunContext run) {
        return writeCode(write, run.chosen().isEmpty() ? folder : run.chosen());
    }};
    askFolderWhenMissing(job, std::move(picker), page, folder.isEmpty(), std::move(onChosen));
    return job;
}

QString codeFilePathIn(const QString& folder, const QString& format, const QString& stem, const QString& proposed)
{
    return QDir(folder).filePath(LiteOutputFileTarget::normalizeFileName(format, stem, proposed));
}

}  // namespace tolvane
