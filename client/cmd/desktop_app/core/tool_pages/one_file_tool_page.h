#pragma once

// The page of every tool that takes one file, sets options and makes one call: it holds the
// chosen file (and its size, read off the UI thread), the output folder and one ToolRun, and
// lays itself out through its OneFileTool's frame and body. The run exchanges the wanted output
// name for a free one (never an existing file, never the input), held until the call returns;
// a cancelled or superseded run's reply, progress and errors fall away; each end is told as the
// tool declares. A tool page derives from it to keep its settings and declares itself once its
// own members are set:
//
//   AudioConvertPage::AudioConvertPage(...) : OneFileToolPage(feedback, picker) { declare(audioTool()); }
//   push(new OneFileToolPage(wordToPdfTool(), feedback, picker));
//
// The body builds its parts from the page: fileInput(), outputRow(), runBar(), progressBlock(),
// resultCard(); a part that shows the page's state is bound to updates() where it is made
// (bound_part.h); a change of the page's state calls refresh().

#include "core/tool_pages/one_file_tool.h"

#include "core/widgets/binding/bound_part.h"
#include "core/widgets/tool_page/output_location_row.h"
#include "core/widgets/tool_page/tool_file_input.h"
#include "core/widgets/tool_page/tool_part_keys.h"
#include "core/widgets/tool_page/tool_result_card.h"
#include "core/widgets/tool_page/tool_run_bar.h"
#include "core/widgets/tool_page/tool_run_progress.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <memory>
#include <optional>

namespace tolvane {

class AppFeedbackNotifier;
class FilePicker;

class OneFileToolPage : public QWidget {
    Q_OBJECT
public:
    OneFileToolPage(AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker, QWidget* parent = nullptr);
    // A tool whose settings need no page of their own, declared at once.
    OneFileToolPage(OneFileTool tool, AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker,
                    QWidget* parent = nullptr);
    ~OneFileToolPage() override;

    QCoro::Task<void> pickFile();
    // A file picked or dropped: checked as the tool says, then taken (a run shown before goes).
    // Nothing while a run is busy, nor when one started while the file was being checked.
    QCoro::Task<void> selectFile(QString path);
    // Gives the file up; nothing while a run is busy.
    void clearFile();
    // Later runs write into the folder picked instead of beside the input.
    QCoro::Task<void> pickOutputDir();
    void setOutputDir(const QString& folder);
    // What the start button does; false when no run started (none chosen, one runs, or refused).
    bool startRun() { return run_->start(); }
    // Ends the run (at once, or once a cooperative call returns) and runs the tool's own cancel.
    QCoro::Task<void> cancelRun();
    // Cancels as leaving does (the tool's cancel without waiting), then goes back.
    void leave(const std::function<void()>& back);

    const ToolRun<OneFileReply>& run() const { return *run_; }
    ToolRun<OneFileReply>& run() { return *run_; }
    const std::optional<QString>& chosenFile() const { return chosen_; }
    const std::optional<qint64>& chosenSize() const { return chosenSize_; }
    const std::optional<QString>& outputDir() const { return outputDir_; }
    // The folder the output goes to: the one picked (or, for a tool that keeps the first file's
    // folder, that folder), else the input's.
    QString outputFolder() const;
    // The file written by a run that is done, else none.
    std::optional<QString> outputPath() const;
    std::optional<QString> failure() const;
    bool isBusy() const { return run_->status().isBusy(); }
    ToolPageFrame* frame() const { return holders_.frame; }
    ToolPageHolders& holders() { return holders_; }
    AppFeedbackNotifier& feedback() const { return feedback_; }
    const std::shared_ptr<FilePicker>& picker() const { return picker_; }
    const OneFileTool& tool() const { return tool_; }

    // Sets the body from the page as it is: its parts built for the page's state, if they were
    // built for the other one, then updated in place.
    void refresh();
    // What the body's bound parts follow: told after each update of the body.
    Follow updates() const { return {this, &OneFileToolPage::updated}; }

    // The parts a body is made of, bound to the page: the input with its pick and drop; the folder
    // row with its pick; the run's bar, progress block and card.
    ToolFileInput* fileInput(ToolFileInput::Options options);
    OutputLocationRow* outputRow(OutputLocationRow::Params params);
    ToolRunBar* runBar(ToolRunBar::Docked bar);
    // The block and the card name their parts from `keys`, as the family names its parts.
    ToolRunProgressBlock* progressBlock(const ToolRunProgressStyle& style, const QString& keys = toolPageKeys());
    ToolResultCard* resultCard(const ToolResultCard::Style& style, const QString& keys = toolPageKeys());

signals:
    void updated();

protected:
    // Makes the run and the frame and draws the body; called once, at the end of the derived
    // constructor, so the tool's callbacks may read the page's own members.
    void declare(OneFileTool tool);

private:
    std::optional<ToolRunJob<OneFileReply>> prepareRun();
    std::optional<QString> failureOf(const OneFileReply& reply) const;
    QString inWords(const QString& reason) const;
    void endRun(const ToolRunState<OneFileReply>& state);
    void followRun();
    void take(const QString& path, std::optional<qint64> size);
    void cancelForDeparture();

    AppFeedbackNotifier& feedback_;
    std::shared_ptr<FilePicker> picker_;
    OneFileTool tool_;
    ToolRun<OneFileReply>* run_ = nullptr;
    ToolPageHolders holders_;
    ToolRunPhase drawnPhase_ = ToolRunPhase::idle;
    std::optional<bool> builtWithFile_;  // the state the body's parts were built for
    std::optional<QString> chosen_;
    std::optional<qint64> chosenSize_;
    std::optional<QString> outputDir_;
    // Counts the files asked for and the clears: a check or a size that ends after a later one
    // is stale, and its file is neither taken nor refused.
    int asked_ = 0;
    bool picking_ = false;
    bool departed_ = false;
};

}  // namespace tolvane
