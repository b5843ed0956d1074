#pragma once

// The generic page that converts one file through the node agent: the caller gives the texts,
// the input extensions and the output formats; the input's extension picks the call (GIF to
// video, document conversion, else video conversion). The output name is made free before the
// call, so an existing file or the input itself is never overwritten. The page's tool run does
// the conversion.

#include "core/tool_run/tool_run.h"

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
class ConvertAdvancedGrpcService;
class FilePicker;
class ToolWorkScroll;
class VideoGrpcService;

struct ConvertToolConfig {
    QString title;
    QString description;
    QString glyph;
    QStringList inputExtensions;
    QStringList outputFormats;
    QString defaultFormat;
};

struct ConvertToolServices {
    VideoGrpcService& video;
    ConvertAdvancedGrpcService& advanced;
};

// Exactly one of the two is present.
struct ConvertToolOutcome {
    std::optional<QString> error;
    std::optional<QString> outputFile;
};

class ConvertToolPage : public QWidget {
    Q_OBJECT
public:
    ConvertToolPage(ConvertToolConfig config, AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker,
                    ConvertToolServices services, std::function<void()> onBack, QWidget* parent = nullptr);

    QCoro::Task<void> pickFile();
    QCoro::Task<void> pickOutputDirectory();
    void updateOutputFormat(const QString& format);
    // Starts converting the chosen file; false when none can start (no file, one running).
    bool process();
    const ToolRunBase& run() const { return *run_; }

    std::optional<QString> outputFormat() const { return outputFormat_; }
    std::optional<QString> selectedFilePath() const { return selectedFilePath_; }
    std::optional<QString> outputDirectory() const { return outputDirectory_; }
    std::optional<QString> resultMessage() const { return resultMessage_; }
    std::optional<bool> resultSuccess() const { return resultSuccess_; }
    std::optional<QString> resultOutputPath() const { return resultOutputPath_; }
    bool isProcessing() const { return run_->status().isBusy(); }
    QString outputFileName() const { return outputName_; }
    void setOutputFileName(const QString& name);

    QString defaultOutputFileName(const QString& path) const;
    QString normalizedOutputFileName() const;

private:
    ToolRunSpec<ConvertToolOutcome> runSpec();
    std::optional<ToolRunJob<ConvertToolOutcome>> prepareRun();
    void endRun(const ToolRunState<ConvertToolOutcome>& state);
    void showConversionResult(const ConvertToolOutcome& outcome);
    void showConversionFailure(const QString& error);
    QString formatText() const;
    QWidget* buildPickArea();
    void rebuild();

    ConvertToolConfig config_;
    AppFeedbackNotifier& feedback_;
    std::shared_ptr<FilePicker> picker_;
    ConvertToolServices services_;
    std::optional<QString> outputFormat_;
    std::optional<QString> selectedFilePath_;
    std::optional<QString> outputDirectory_;
    std::optional<QString> resultMessage_;
    std::optional<bool> resultSuccess_;
    std::optional<QString> resultOutputPath_;
    ToolRun<ConvertToolOutcome>* run_ = nullptr;
    ToolRunPhase shownPhase_ = ToolRunPhase::idle;
    QString outputName_;
    ToolWorkScroll* work_ = nullptr;
};

}  // namespace tolvane
