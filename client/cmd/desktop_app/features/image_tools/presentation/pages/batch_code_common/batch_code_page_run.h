#pragma once

// The generate routine of the batch QR and batch barcode pages, from the button to the closing
// message: nothing while a run is going or the field is empty, the folder asked for when none is
// chosen, a fresh BatchCodeRun shown by the page, then writeBatchCodeFiles() and the outcome. The
// routine goes on after the page has closed; it touches the page only while the page is there.
//
//   return runBatchCodePage(contentLines(), {.page = this, .feedback = feedback_, .shownRun = &run_, ...,
//       .writer = [this](const QStringList& lines) { return batchCodeLineWriter<QrRenderRequest>(this, lines, ...); }});

#include "features/image_tools/presentation/pages/batch_code_common/batch_code_files.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

namespace tolvane {

struct BatchCodePageRun {
    QWidget* page = nullptr;
    AppFeedbackNotifier* feedback = nullptr;
    // The page's member holding the run it shows; read and set only while the page is there.
    std::shared_ptr<BatchCodeRun>* shownRun = nullptr;
    std::function<QString()> outputDir;
    std::function<QString()> outputFormat;
    std::function<QCoro::Task<void>()> selectOutputDir;
    std::function<void()> refresh;
    // Made as the run starts, from the page's settings then.
    std::function<BatchCodeWriter(const QStringList& lines)> writer;
    QString stem;
    const TaggedLogger* logger = nullptr;
    QString failureLog;
    QString completeKey;
    QString completeFallback;
};

QCoro::Task<void> runBatchCodePage(QStringList lines, BatchCodePageRun steps);

// The steps every batch page fills alike: the output folder and format read from `settings` (a
// member of `page` with `outputDir` and `outputFormat`), its folder dialog and its refresh. The
// page adds its writer, stem and texts.
template <typename Settings>
BatchCodePageRun batchCodePageSteps(QWidget* page, AppFeedbackNotifier& feedback, std::shared_ptr<BatchCodeRun>& shownRun,
                                    const Settings& settings, std::function<QCoro::Task<void>()> selectOutputDir,
                                    std::function<void()> refresh)
{
    return {.page = page,
            .feedback = &feedback,
            .shownRun = &shownRun,
            .outputDir = [&settings] { return settings.outputDir; },
            .outputFormat = [&settings] { return settings.outputFormat; },
            .selectOutputDir = std::move(selectOutputDir),
            .refresh = std::move(refresh)};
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
