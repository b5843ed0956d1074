#pragma once

// Joins several videos in list order through one MergeVideos call. Files are added file by file
// as their metadata arrives, reordered and removed; the output goes beside the first listed file
// as a free "merged_output.<format>" that never names one of the inputs.

#include "features/video/presentation/pages/common/video_tool_context.h"
#include "features/video/presentation/pages/video_merge/merge_video_item.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <chrono>

class QVBoxLayout;

namespace tolvane {

class MergeFileList;
class MergeProcessingCard;
class ResponsiveDialog;
class ToolRunButton;
class WidthForm;

class VideoMergePage : public QWidget {
    Q_OBJECT
public:
    explicit VideoMergePage(VideoToolContext context, QWidget* parent = nullptr);

    QCoro::Task<void> addFiles();
    QCoro::Task<void> addPaths(QStringList paths);
    QCoro::Task<void> process();
    void cancelProcessing();
    void removeFile(int index);
    // `newIndex` counts positions before the item is taken out.
    void onReorder(int oldIndex, int newIndex);
    void clear();
    void setOutputFormat(const QString& format);
    // The bottom sheet of the four output formats; a row sets the format and closes it.
    ResponsiveDialog* showFormatPicker();

    const QList<MergeVideoItem>& files() const { return files_; }
    const QString& outputFormat() const { return format_; }
    bool isProcessing() const { return processing_; }
    std::chrono::microseconds totalDuration() const;
    ToolRunButton* startButton() const { return start_; }
    MergeFileList* fileList() const { return fileList_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();
    void buildAddFileZone();
    bool isCurrentRun(int token) const { return token == runCounter_ && !cancelled_; }
    void setProcessing(bool processing);

    VideoToolContext context_;
    QColor color_;
    QWidget* body_ = nullptr;
    QVBoxLayout* zone_ = nullptr;
    QVBoxLayout* list_ = nullptr;
    QWidget* clearButton_ = nullptr;
    QVBoxLayout* lower_ = nullptr;
    MergeFileList* fileList_ = nullptr;
    ToolRunButton* start_ = nullptr;
    // Compact below 600; the zone and the lower bars take it in place.
    WidthForm* form_ = nullptr;
    QWidget* overlay_ = nullptr;
    QList<MergeVideoItem> files_;
    QString format_ = QStringLiteral("mp4");
    bool processing_ = false;
    int runCounter_ = 0;
    bool cancelled_ = false;
};

}  // namespace tolvane
