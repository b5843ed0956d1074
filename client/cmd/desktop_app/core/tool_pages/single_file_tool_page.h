#pragma once

// The page of every tool with one input and one result: pick a file, maybe set options
// and a folder, run, follow, cancel, open the result. The run is a ToolRun: it exchanges the
// proposed output name for a free one (never an existing file, never the input) that stays
// reserved until the step ends, also when the run was cancelled and its call is still going, and
// a cancelled or superseded run's result, progress and errors fall away. A tool with a cancel
// hook is cancelling until its step returns; without one, a cancel stops the waiting at once.
//
//   push(new SingleFileToolPage(std::move(config), feedback, picker, back));

#include "core/tool_pages/single_file_tool_config.h"
#include "core/tool_run/tool_run.h"

#include <QCoro/QCoroTask>
#include <QColor>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QPushButton;
class QVBoxLayout;

namespace tolvane {

class AppFeedbackNotifier;
class FilePicker;
class ToolPageFrame;

enum class SingleFileStatus { idle, processing, completed, failed };

class SingleFileToolPage : public QWidget {
    Q_OBJECT
public:
    SingleFileToolPage(SingleFileToolConfig config, AppFeedbackNotifier& feedback,
                       std::shared_ptr<FilePicker> picker, std::function<void()> onBack,
                       QWidget* parent = nullptr);
    ~SingleFileToolPage() override;

    QCoro::Task<void> pickFile();
    QCoro::Task<void> selectFile(QString path);
    void clearFile();
    QCoro::Task<void> pickOutputDir();
    // What the start button does; false when no run started (no file, or one runs).
    bool startRun() { return run_->start(); }
    // Ends the run (at once, or once a hooked step returns) and runs the tool's cancel hook.
    QCoro::Task<void> cancelProcessing();
    void leave();  // the back button: cancels without waiting, then closes

    const SingleFileToolConfig& config() const { return config_; }
    std::optional<QString> filePath() const { return filePath_; }
    std::optional<QString> outputDir() const { return outputDir_; }
    const ToolRun<SingleFileRunResult>& run() const { return *run_; }
    bool isProcessing() const { return run_->status().isBusy(); }
    double progress() const { return run_->status().progress.fraction.value_or(0.0); }
    SingleFileStatus status() const;
    std::optional<QString> resultMessage() const;
    std::optional<QString> outputPath() const;
    QString effectiveActionLabel() const;

private:
    std::optional<ToolRunJob<SingleFileRunResult>> prepareRun();
    void endRun(const ToolRunState<SingleFileRunResult>& state);
    // Builds the page again when what it shows of the run changes, not on a progress tick: that
    // would also make the options anew and take the focus and any open list from them.
    void followRun();
    void cancelForDeparture();
    void rebuild();
    QColor accent() const;
    // The colours of the theme in force that the tinted parts are drawn in: the accent, success
    // and error.
    QList<QColor> tintColours() const;
    QWidget* buildFeatureHeader();
    QWidget* buildFileInfoCard();
    QWidget* buildStatusIndicator();
    QWidget* buildOutputDirRow();
    QWidget* buildResultCard();
    void openOutputPath();
    void revealOutputPath();

    SingleFileToolConfig config_;
    AppFeedbackNotifier& feedback_;
    std::shared_ptr<FilePicker> picker_;
    std::function<void()> onBack_;
    ToolPageFrame* frame_ = nullptr;
    QVBoxLayout* body_ = nullptr;
    QPushButton* reselect_ = nullptr;

    std::optional<QString> filePath_;
    std::optional<QString> fileName_;
    std::optional<qint64> fileSize_;
    std::optional<QString> outputDir_;
    ToolRun<SingleFileRunResult>* run_ = nullptr;
    SingleFileStatus shown_ = SingleFileStatus::idle;
    bool departed_ = false;
    QList<QColor> drawnTints_;  // what the parts shown were drawn in
};

}  // namespace tolvane
