/*
 * Assembles the run of a composition page from its parts: the spec with its success text, the job
 * that settles the folder, and the write itself. A job's work picks the folder and calls the
 * CompositionWriteFn. When that came from writeOnWorker, the write runs on a worker and a throw
 * comes back as a SavedFile with an error instead of leaving the coroutine. The run bar is handled
 * apart from this and depends only on the image count.
 */
#include "features/image_tools/presentation/pages/composition_common/composition_job.h"

#include "core/async/error_text.h"
#include "core/async/run_on_worker.h"
#include "core/log/tagged_logger.h"
#include "core/services/public_error_message.h"
#include "core/widgets/tool_page/tool_page_frame.h"
#include "core/widgets/tool_page/tool_run_bar.h"

#include <exception>

namespace tolvane {

namespace {

const TaggedLogger& logger()
{
    static const TaggedLogger log(QStringLiteral("ImageComposition"));
    return log;
}

// Takes both arguments by value, since the coroutine's frame has to keep them while it is
// suspended. The outcome has success set only after the awaited write returned, so a throw leaves
// it unset and fills error instead.
QCoro::Task<SavedFile> writeWorded(std::function<QString(const QString& folder)> write, QString folder)
{
    SavedFile outcome;
    try {
        QCoro::Task<QString> writing = runOnWorker([write = std::move(write), folder] { return write(folder); });
        outcome.outputPath = co_await std::move(writing);
        outcome.success = true;
    } catch (...) {
        // The screen gets the tables' words (a failure the tool worded itself keeps them); what a
        // library said goes to the log.
        logger().w(QStringLiteral("图片合成失败: ") + describeError(std::current_exception()));
        outcome.error = publicErrorMessage(std::current_exception());
    }
    co_return outcome;
}

}  // namespace

ToolRun<SavedFile>* compositionRun(QObject* page, SavedFileRunTexts texts, AppFeedbackNotifier& feedback,
                                   std::function<std::optional<ToolRunJob<SavedFile>>()> prepare)
{
    // Replaces any doneMessage the caller put in texts. For the file name a.gif the untranslated
    // text reads 已保存到 a.gif.
    texts.doneMessage = [](const QString& file) {
        return tolvane::tr(QStringLiteral("image_tools.common.saved_to_file"), QStringLiteral("已保存到 {file}"),
                           {{QStringLiteral("file"), file}});
    };
    return new ToolRun<SavedFile>(savedFileRunSpec<SavedFile>(std::move(texts), feedback, std::move(prepare)), page);
}

ToolRunBar* keptCompositionRunBar(ToolPageFrame& frame, ToolRunBar* bar, ToolRunBase* run, qsizetype images, const QString& key,
                                  const std::function<QWidget*()>& status)
{
    // With 1 image and no bar yet nothing is made. At 2 the bar is built and status is called;
    // back at 1 it is hidden; at 3 the same bar returns. The caller must store the returned
    // pointer and pass it in again, or a second bar would be built.
    if (!bar && images >= 2) {
        bar = new ToolRunBar(ToolRunBar::Docked{.status = status(), .key = key, .run = run});
        frame.setBottomBar(bar);
    }
    if (bar) {
        bar->setVisible(images >= 2);
    }
    return bar;
}

ToolRunJob<SavedFile> compositionJob(std::shared_ptr<FilePicker> picker, QWidget* page, QString folder,
                                     std::function<void(const QString& chosen)> onChosen, CompositionWriteFn write)
{
    ToolRunJob<SavedFile> job;
    askFolderWhenMissing(job, std::move(picker), page, folder.isEmpty(), std::move(onChosen));
    job.work = [folder, write = std::move(write)](ToolRunContext run) {
        // A folder chosen in the dialog wins over the one captured when the job was made. With
        // folder empty and D:/out chosen, the write goes to D:/out.
        return write(run.chosen().isEmpty() ? folder : run.chosen());
    };
    return job;
}

CompositionWriteFn writeOnWorker(std::function<QString(const QString& folder)> write)
{
    // The captured write is copied into each call rather than moved out, so the returned function
    // can be called again.
    return [write = std::move(write)](QString folder) { return writeWorded(write, std::move(folder)); };
}

}  // namespace tolvane
