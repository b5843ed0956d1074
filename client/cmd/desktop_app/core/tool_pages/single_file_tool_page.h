#pragma once

// The page of every tool with one input and one result: pick a file, maybe set options
// and a folder, run, follow, cancel, open the result. Before each run the proposed output name is
// exchanged for a free one (never an existing file, never the input) that stays reserved until
// the step ends, also when the run was cancelled and its call is still going. A run number makes
// a cancelled or superseded run's result, progress and errors fall away.
//
//   push(new SingleFileToolPage(std::move(config), feedback, picker, back));

#include "core/tool_pages/single_file_tool_config.h"

#include <QCoro/QCoroTask>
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
class ProcessProgressIndicator;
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
    QCoro::Task<void> process();
    QCoro::Task<void> cancelProcessing();
    void leave();  // the back button: cancels without waiting, then closes

    const SingleFileToolConfig& config() const { return config_; }
    std::optional<QString> filePath() const { return filePath_; }
    std::optional<QString> outputDir() const { return outputDir_; }
    bool isProcessing() const { return processing_; }
    bool isCancelRequested() const { return cancelRequested_; }
    double progress() const { return progress_; }
    SingleFileStatus status() const { return status_; }
    std::optional<QString> resultMessage() const { return resultMessage_; }
    std::optional<QString> outputPath() const { return outputPath_; }
    QString effectiveActionLabel() const;

private:
    void cancelForDeparture();
    void reportProgress(int generation, double value);
    void finishRun(int generation, const SingleFileRunResult& result);
    void failRun(int generation, const QString& message);
    bool isCurrent(int generation) const { return generation == runGeneration_ && !cancelRequested_; }
    void rebuild();
    QColor accent() const;
    QWidget* buildFeatureHeader();
    QWidget* buildFileInfoCard();
    QWidget* buildStatusIndicator();
    QWidget* buildOutputDirRow();
    QWidget* buildRunBlock();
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
    QPushButton* action_ = nullptr;

    std::optional<QString> filePath_;
    std::optional<QString> fileName_;
    std::optional<qint64> fileSize_;
    std::optional<QString> outputDir_;
    bool processing_ = false;
    double progress_ = 0;
    QPointer<ProcessProgressIndicator> progressIndicator_;  // the bar of the run block in sight
    SingleFileStatus status_ = SingleFileStatus::idle;
    std::optional<QString> resultMessage_;
    std::optional<QString> outputPath_;
    int runGeneration_ = 0;
    bool cancelRequested_ = false;
    bool departed_ = false;
};

}  // namespace tolvane
