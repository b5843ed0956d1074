#pragma once

// The state and run of the batch convert tool page: the file list, the format and options, and
// a run that converts one file at a time through the node agent into a folder chosen at start,
// each under a free output name (never an existing file, never a listed input), driven by the
// session's tool run. A cancel takes effect between files. The page shows the session on the
// parts it built once, set in place on `changed`.

#include "features/convert/presentation/batch_convert/batch_file.h"
#include "features/convert/presentation/tool_page/convert_tool_page.h"

#include "core/tool_run/tool_run.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <memory>
#include <optional>

namespace tolvane {

class AppFeedbackNotifier;
class FilePicker;

enum class BatchConvertKind { video, audio, document };

struct BatchConvertConfig {
    BatchConvertKind kind = BatchConvertKind::video;
    QString title;
    QString description;
    QStringList inputExtensions;
    QStringList outputFormats;
    QString defaultFormat;
};

class BatchConvertSession : public QObject {
    Q_OBJECT
public:
    BatchConvertSession(BatchConvertConfig config, AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker,
                        ConvertToolServices services, QObject* parent = nullptr);

    const BatchConvertConfig& config() const { return config_; }
    const QList<std::shared_ptr<BatchFile>>& files() const { return files_; }
    std::optional<QString> selectedFormat() const { return selectedFormat_; }
    // Converting files (the folder dialog before it is not counted).
    bool isProcessing() const;
    // A cancel asked for during the run, until the next one.
    bool isCancelling() const;
    const ToolRunBase& run() const { return *run_; }
    ToolRunBase& run() { return *run_; }
    bool hasResults() const { return hasResults_; }
    bool isDragging() const { return dragging_; }
    std::optional<QString> outputDir() const { return outputDir_; }
    bool copyStreams() const { return copyStreams_; }
    bool stripMetadata() const { return stripMetadata_; }
    bool useTargetBitrate() const { return useTargetBitrate_; }
    int quality() const { return quality_; }

    QCoro::Task<void> pickFiles(QWidget* parent);
    QCoro::Task<void> pickFolder(QWidget* parent);
    QCoro::Task<void> handleDroppedFiles(QStringList paths);
    QCoro::Task<void> addFiles(QStringList paths);
    void removeFile(int position);
    void setSelectedFormat(const QString& format);
    void setCopyStreams(bool value);
    void setStripMetadata(bool value);
    void setUseTargetBitrate(bool value);
    void setQuality(int value);
    void setDragging(bool dragging);
    // Asks for the output folder (over `parent`) and converts the files into it; false when no
    // run starts (no files, no service, one running).
    bool process(QWidget* parent);
    void cancelProcessing();
    void resetResults();

    bool isServiceAvailable() const;
    QString serviceUnavailableMessage() const;

signals:
    void changed();

private:
    ToolRunSpec<int> runSpec();
    std::optional<ToolRunJob<int>> prepareRun();
    QCoro::Task<void> convertOneFile(std::shared_ptr<BatchFile> file, QString outputPath, QString format);
    void applyResult(const std::shared_ptr<BatchFile>& file, bool success, std::optional<qint64> size);
    void showCompletionFeedback(bool cancelled);

    BatchConvertConfig config_;
    AppFeedbackNotifier& feedback_;
    std::shared_ptr<FilePicker> picker_;
    ConvertToolServices services_;
    QList<std::shared_ptr<BatchFile>> files_;
    std::optional<QString> selectedFormat_;
    // The run's result is the number of files it went through.
    ToolRun<int>* run_ = nullptr;
    QPointer<QWidget> dialogParent_;
    bool hasResults_ = false;
    bool dragging_ = false;
    std::optional<QString> outputDir_;
    bool copyStreams_ = false;
    bool stripMetadata_ = true;
    bool useTargetBitrate_ = false;
    int quality_ = 85;
};

}  // namespace tolvane
