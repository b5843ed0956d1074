#pragma once

// The batch compression tool: collect images (files, folders, drops), set quality, an optional
// size limit and the output, run one file after another with a cancel read between files, and
// see totals, failed items and a grid of the outputs.

#include "core/tool_run/tool_batch_run.h"
#include "core/widgets/binding/bound_part.h"
#include "core/widgets/file_tiles/file_tiles.h"
#include "core/widgets/tool_page/tool_page_holders.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace tolvane {

class AppFeedbackNotifier;
class FilePicker;
struct ImageCompressResult;
class OutputLocationSetting;
class ToolResultCard;

enum class CompressStatus { pending, processing, completed, failed };

struct CompressFile {
    QString name;
    QString path;
    qint64 size = 0;
    QString extension;
    std::optional<qint64> compressedSize;
    CompressStatus status = CompressStatus::pending;
    int progress = 0;
    std::optional<QString> outputPath;
    std::optional<QString> error;

    bool operator==(const CompressFile&) const = default;
};

struct ImageCompressPageState {
    QList<CompressFile> files;
    int quality = 80;
    bool sizeLimit = false;
    int maxWidth = 1920;
    int maxHeight = 1080;
    bool resultsShown = false;
    QStringList failedItems;
    QString outputMode = QStringLiteral("same");
    QString outputFolder;
    QString suffix = QStringLiteral("_compressed");
};

class ImageCompressPage : public QWidget {
    Q_OBJECT
public:
    ImageCompressPage(AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker, std::function<void()> onBack,
                      QWidget* parent = nullptr);

    const ImageCompressPageState& state() const { return state_; }
    bool isProcessing() const { return run_->status().isBusy(); }
    const ToolRunBase& run() const { return *run_; }
    // The bottom bar's estimate: ⌊total × quality ÷ 100⌋ and the "-N%" badge.
    static qint64 estimatedBytes(qint64 total, int quality) { return total * quality / 100; }

    QCoro::Task<void> addPaths(QStringList paths);
    QCoro::Task<void> handleDroppedFiles(QStringList paths);
    QCoro::Task<void> pickFiles();
    QCoro::Task<void> pickFolder();
    // Starts compressing the list; false when none can start (told why where there is a reason).
    bool startCompress() { return run_->start(); }
    // Stops before the next file.
    void cancel() { run_->cancel(); }
    void clearFiles();
    void setQuality(int quality);
    void setSizeLimit(bool on);
    void setSuffix(const QString& suffix) { state_.suffix = suffix; }

signals:
    // Each change of the state: the parts bound where they are made follow it.
    void updated();

private:
    Follow updates() const { return {this, &ImageCompressPage::updated}; }
    void chooseOutputDir(const QString& folder);
    // Each state's parts are built the first time the page is in it and kept; what they show is
    // set in place from the state.
    void showState();
    // The listed files and the results, each a tile in a view of its own.
    FileTiles<CompressFile>* listedTiles();
    FileTiles<CompressFile>* resultTiles();
    void removeFile(const QString& path);
    QWidget* dropZone();
    QWidget* fileList();
    QWidget* results();
    void buildPanel();
    void buildBottomBar();
    std::optional<ToolRunJob<ToolBatchTally>> prepareRun();
    // The tile of the file a run has reached.
    void markStarted(int index);
    void markEnded(const ToolBatchFileEnd<CompressFile, ImageCompressResult>& end);
    void endRun(const ToolRunState<ToolBatchTally>& state);

    AppFeedbackNotifier& feedback_;
    std::shared_ptr<FilePicker> picker_;
    ImageCompressPageState state_;
    ToolRun<ToolBatchTally>* run_;

    ToolPageHolders frame_;
    QWidget* dropZone_ = nullptr;
    QWidget* fileList_ = nullptr;
    FileTiles<CompressFile>* listTiles_ = nullptr;
    QWidget* results_ = nullptr;
    ToolResultCard* resultCard_ = nullptr;
    FileTiles<CompressFile>* resultTiles_ = nullptr;
    OutputLocationSetting* output_ = nullptr;
    QWidget* bottomBar_ = nullptr;
};

}  // namespace tolvane
