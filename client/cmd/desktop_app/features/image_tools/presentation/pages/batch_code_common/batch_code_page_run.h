#pragma once

// The run of the batch QR and batch barcode pages, a batch run (toolBatchJob) over the field's
// lines: the folder asked for when none is chosen and made on a worker, then one file per line
// under its unique name (`stem` when a line gives none); a failed line is counted and listed and
// the run goes on, and a cancel stops before the next line. The run goes on after the page has
// closed, writing every line, and touches the page only while it is there.
//
//   runner_ = batchCodeRun(this, feedback, texts, [this] { return prepareRun(); }, [this] { refresh(); });
//   return batchCodeJob(lines, {.page = this, .picker = picker_, .folder = settings_.outputDir, ...,
//       .writer = batchCodeLineWriter<QrRenderRequest>(this, lines, ...)});

#include "core/tool_run/tool_batch_run.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace tolvane {

class AppFeedbackNotifier;
class FilePicker;
class TaggedLogger;

struct BatchCodeRunTexts {
    QString start;  // the bar's start when the page words none
    QString busy;
    QString cancel;
    QString completeKey;  // its text takes {success} and {failed}
    QString completeFallback;
};

// The run of `page` (its child): tells the end as feedback, and calls `refresh` at each end and
// as it asks for a folder or is cancelled, while the page is there.
ToolRun<ToolBatchTally>* batchCodeRun(QWidget* page, AppFeedbackNotifier& feedback, BatchCodeRunTexts texts,
                                      std::function<std::optional<ToolRunJob<ToolBatchTally>>()> prepare,
                                      std::function<void()> refresh);

// Where a line's file goes when written in `format`: its stem, unique within the run, with that
// format's extension, in the run's folder.
using BatchCodePathFor = std::function<QString(const QString& format)>;
// Writes the file of line `index` in the format it is made in, at `pathFor` that format, and gives
// the path written.
using BatchCodeWriter = std::function<QCoro::Task<QString>(qsizetype index, BatchCodePathFor pathFor)>;

struct BatchCodeJobSteps {
    QWidget* page = nullptr;
    std::shared_ptr<FilePicker> picker;
    QString folder;  // empty: asked for first
    std::function<void(const QString& folder)> onChosen;
    // The counts to show, as the run starts (once the folder is known) and after each line.
    std::function<void(const ToolBatchTally& counts)> onCounts;
    BatchCodeWriter writer;
    QString stem;
    const TaggedLogger* logger = nullptr;
    QString failureLog;
};

// The job of one run over `lines`.
ToolRunJob<ToolBatchTally> batchCodeJob(QStringList lines, BatchCodeJobSteps steps);

// The steps every batch page fills alike: the output folder of `settings` (its `outputDir`) as
// the run starts, the counts shown in `shown` (a member of `page`) and `refresh`. The page adds
// its writer, stem and log line.
template <typename Settings>
BatchCodeJobSteps batchCodeJobSteps(QWidget* page, std::shared_ptr<FilePicker> picker, const Settings& settings,
                                    std::function<void(const QString& folder)> onChosen, std::optional<ToolBatchTally>& shown,
                                    std::function<void()> refresh)
{
    return {.page = page,
            .picker = std::move(picker),
            .folder = settings.outputDir,
            .onChosen = std::move(onChosen),
            .onCounts = [&shown, refresh](const ToolBatchTally& counts) {
                shown = counts;
                refresh();
            }};
}

// The writer of one line whose request comes from the page before each line while the page is
// there; after it closed, the last request read serves with the line's content. The settings stay
// open during a run, so the file's name takes its extension from the same request as its bytes:
// a format chosen meanwhile changes both for the lines not yet written.
template <typename Request>
BatchCodeWriter batchCodeLineWriter(QWidget* page, QStringList lines, std::function<Request(const QString& line)> requestFor,
                                    std::function<QCoro::Task<QString>(Request request, QString path)> write)
{
    auto last = std::make_shared<Request>(requestFor(QString()));
    return [shown = QPointer<QWidget>(page), lines, last, requestFor, write](qsizetype index, BatchCodePathFor pathFor) -> QCoro::Task<QString> {
        if (shown) {
            *last = requestFor(lines.at(index));
        } else {
            last->content = lines.at(index);
        }
        const Request request = *last;
        return write(request, pathFor(request.format));
    };
}

}  // namespace tolvane
