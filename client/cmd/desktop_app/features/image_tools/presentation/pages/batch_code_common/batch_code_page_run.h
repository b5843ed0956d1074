#pragma once

// The run of the batch QR and batch barcode pages on their ToolRun, from the button to the
// closing message: the folder asked for when none is chosen, fresh counts shown by the page, then
// writeBatchCodeFiles() and the outcome. A cancel stops before the next line; the run goes on
// after the page has closed, writing every line, and touches the page only while it is there.
//
//   runner_ = new ToolRun<BatchCodeEnd>(batchCodeRunSpec(feedback_, texts, [this] { return prepareRun(); }, refresh), this);
//   return batchCodeJob(lines, {.page = this, .picker = picker_, .folder = settings_.outputDir, ...,
//       .writer = batchCodeLineWriter<QrRenderRequest>(this, lines, ...)});

#include "features/image_tools/presentation/pages/batch_code_common/batch_code_files.h"

#include "core/tool_run/tool_run.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

namespace tolvane {

class FilePicker;

// How a run ended: the counts it left, or the folder that could not be made.
struct BatchCodeEnd {
    std::shared_ptr<BatchCodeRun> counts;
    bool folderMade = true;
    QString folder;
};

struct BatchCodeRunTexts {
    QString start;  // the bar's start when the page words none
    QString busy;
    QString cancel;
    QString completeKey;  // its text takes {success} and {failed}
    QString completeFallback;
};

// Tells the end as feedback and calls `refresh` at each end, while the page is there.
ToolRunSpec<BatchCodeEnd> batchCodeRunSpec(AppFeedbackNotifier& feedback, BatchCodeRunTexts texts,
                                           std::function<std::optional<ToolRunJob<BatchCodeEnd>>()> prepare,
                                           std::function<void()> refresh);

struct BatchCodeJobSteps {
    QWidget* page = nullptr;
    std::shared_ptr<FilePicker> picker;
    QString folder;  // empty: asked for first
    QString format;
    std::function<void(const QString& folder)> onChosen;
    // Given the fresh counts once the folder is known; the page shows them from then on.
    std::function<void(std::shared_ptr<BatchCodeRun> counts)> onStarted;
    std::function<void()> refresh;  // after each line
    BatchCodeWriter writer;
    QString stem;
    const TaggedLogger* logger = nullptr;
    QString failureLog;
};

// The job of one run over `lines`; the page's callbacks are called only while it is there.
ToolRunJob<BatchCodeEnd> batchCodeJob(QStringList lines, BatchCodeJobSteps steps);

// The steps every batch page fills alike: the output folder and format of `settings` (with
// `outputDir` and `outputFormat`) as the run starts, the counts shown in `shown` (a member of
// `page`) and `refresh`. The page adds its writer, stem and log line.
template <typename Settings>
BatchCodeJobSteps batchCodeJobSteps(QWidget* page, std::shared_ptr<FilePicker> picker, const Settings& settings,
                                    std::function<void(const QString& folder)> onChosen, std::shared_ptr<BatchCodeRun>& shown,
                                    std::function<void()> refresh)
{
    return {.page = page,
            .picker = std::move(picker),
            .folder = settings.outputDir,
            .format = settings.outputFormat,
            .onChosen = std::move(onChosen),
            .onStarted = [&shown, refresh](std::shared_ptr<BatchCodeRun> counts) {
                shown = std::move(counts);
                refresh();
            },
            .refresh = refresh};
}

// The writer of one line whose request comes from the page before each line while the page is
// there; after it closed, the last request read serves with the line's content.
template <typename Request>
BatchCodeWriter batchCodeLineWriter(QWidget* page, QStringList lines, std::function<Request(const QString& line)> requestFor,
                                    std::function<QCoro::Task<QString>(Request request, QString path)> write)
{
    auto last = std::make_shared<Request>(requestFor(QString()));
    return [shown = QPointer<QWidget>(page), lines, last, requestFor, write](qsizetype index, QString path) -> QCoro::Task<QString> {
        if (shown) {
            *last = requestFor(lines.at(index));
        } else {
            last->content = lines.at(index);
        }
        return write(*last, std::move(path));
    };
}

}  // namespace tolvane
