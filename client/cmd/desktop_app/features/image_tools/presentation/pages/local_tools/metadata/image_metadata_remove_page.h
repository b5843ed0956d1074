#pragma once

// The batch metadata removal tool: collect JPEG, PNG and WebP files (picked or dropped, folders
// walked), see which carry EXIF, choose the files, orientation, quality and output, and write
// clean copies one after another through ImageMetadataRemoveService.

#include "features/image_tools/presentation/pages/local_tools/metadata/metadata_file_tile.h"

#include "core/tool_run/tool_batch_run.h"
#include "core/widgets/binding/bound_part.h"
#include "core/widgets/file_tiles/file_tiles.h"
#include "core/widgets/tool_page/tool_page_holders.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QSet>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace tolvane {

class AppFeedbackNotifier;
class FilePicker;
class FileTileView;
class OutputLocationSetting;

struct MetadataImageFile {
    QString path;
    QString name;
    qint64 size = 0;
    bool hasMetadata = false;
    MetadataFileStatus status = MetadataFileStatus::pending;
    std::optional<QString> outputPath;

    bool operator==(const MetadataImageFile&) const = default;
};

struct ImageMetadataRemovePageState {
    QList<MetadataImageFile> files;
    QSet<QString> selection;
    bool keepOrientation = true;
    int quality = 95;
    QString outputMode = QStringLiteral("same");
    QString outputFolder;
    QString suffix = QStringLiteral("_clean");
    int current = 0;
    int successCount = 0;
    int failedCount = 0;
};

class ImageMetadataRemovePage : public QWidget {
    Q_OBJECT
public:
    ImageMetadataRemovePage(AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker,
                            std::function<void()> onBack, QWidget* parent = nullptr);

    const ImageMetadataRemovePageState& state() const { return state_; }
    bool isProcessing() const { return run_->status().isBusy(); }
    const ToolRunBase& run() const { return *run_; }

    QCoro::Task<void> addFile(QString path);
    // Each file read (its size and whether it carries EXIF) on a worker, a few at once, and
    // listed in the given order as they are read, while the page is there.
    QCoro::Task<void> addFiles(QStringList paths);
    QCoro::Task<void> selectFiles();
    QCoro::Task<void> handleDroppedFiles(QStringList paths);
    // Starts on the chosen files; false when none can start (told why where there is a reason).
    bool processFiles() { return run_->start(); }
    void toggleSelection(const QString& path);
    void toggleSelectAll();
    void removeFile(const QString& path);
    void clearFiles();
    void setKeepOrientation(bool on);

signals:
    // Each change of the state: the parts bound where they are made follow it.
    void updated();

private:
    Follow updates() const { return {this, &ImageMetadataRemovePage::updated}; }
    void chooseOutputDir(const QString& folder);
    // The parts of each state (no files, files listed) are built the first time the page is in
    // it and kept; what they show is set in place from the state, as is the start.
    void showState();
    // The state's parts without the tiles: after files were added or a selection changed, whose
    // tiles were told themselves.
    void showCounts();
    QWidget* dropZone();
    QWidget* fileList();
    void buildPanel();
    // A listed file's tile as it stands.
    MetadataFileTile tileOf(const MetadataImageFile& file) const;
    void listChecked(const QList<MetadataImageFile>& checked);
    std::optional<ToolRunJob<ToolBatchTally>> prepareRun();
    // The tile of the file a run has reached, found by its path.
    void markFile(const QString& path, MetadataFileStatus status, std::optional<QString> outputPath = std::nullopt);

    AppFeedbackNotifier& feedback_;
    std::shared_ptr<FilePicker> picker_;
    ImageMetadataRemovePageState state_;
    ToolRun<ToolBatchTally>* run_;

    ToolPageHolders frame_;
    QWidget* dropZone_ = nullptr;
    QWidget* fileList_ = nullptr;
    FileTiles<MetadataImageFile>* tiles_ = nullptr;
    FileTileView* view_ = nullptr;
    OutputLocationSetting* output_ = nullptr;
};

}  // namespace tolvane
