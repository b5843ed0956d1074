#pragma once

// The run of a composition page (GIF, overlay, stitch): whether it may start, and for the pages
// that write one file on a worker, that write and what the user is told after it.
//
//   QCoro::Task<bool> starting = mayStartCompositionRun({.page = this, .feedback = &feedback_, ...});
//   if (!co_await std::move(starting)) co_return;
//   processing_ = true;
//   QCoro::Task<void> writing = writeCompositionFile(this, feedback_, [request] { return write(request); }, end, texts);

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>

class QWidget;

namespace tolvane {

class AppFeedbackNotifier;

struct CompositionRunStart {
    QWidget* page = nullptr;
    AppFeedbackNotifier* feedback = nullptr;
    std::function<bool()> isBusy;
    bool enoughImages = false;
    QString tooFewWarning;  // shown when there are not enough images
    std::function<QString()> outputDir;
    std::function<QCoro::Task<void>()> selectOutputDir;
};

// False when a run is going, when there are too few images (warned), or when no output folder is
// set and the dialog gave none, the page closed or a run began meanwhile.
QCoro::Task<bool> mayStartCompositionRun(CompositionRunStart start);

// Translation keys and their fallbacks, looked up when the run ends.
struct CompositionFileTexts {
    QString doneKey;
    QString doneFallback;
    QString failedKey;  // its text takes {error}
    QString failedFallback;
};

// Runs `write` (it gives the name of the file written) on a worker. Unless the page closed
// meanwhile (the file is then written and nobody is told), `onEnd` and then the success with
// "已保存到 {file}" or the failure.
QCoro::Task<void> writeCompositionFile(QWidget* page, AppFeedbackNotifier& feedback, std::function<QString()> write,
                                       std::function<void()> onEnd, CompositionFileTexts texts);

}  // namespace tolvane
