#pragma once

// Joins several videos in list order through one MergeVideos call. Files are added file by file
// as their metadata arrives, reordered and removed; the output goes beside the first listed file
// as a free "merged_output.<format>" that never names one of the inputs.

#include "features/video/presentation/pages/common/video_tool_context.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <chrono>

class QVBoxLayout;
class QLabel;

namespace tolvane {

class MergeProcessingCard;
class ProcessButton;

struct MergeVideoItem {
    QString fileName;
    QString path;
    std::chrono::microseconds duration{0};
    QString sizeLabel;
};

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

    const QList<MergeVideoItem>& files() const { return files_; }
    const QString& outputFormat() const { return format_; }
    bool isProcessing() const { return processing_; }
    std::chrono::microseconds totalDuration() const;
    ProcessButton* startButton() const { return start_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();
    bool isCurrentRun(int token) const { return token == runCounter_ && !cancelled_; }
    void setProcessing(bool processing);

    VideoToolContext context_;
    QColor color_;
    QWidget* body_ = nullptr;
    QVBoxLayout* list_ = nullptr;
    QWidget* clearButton_ = nullptr;
    QWidget* settings_ = nullptr;
    QLabel* totals_ = nullptr;
    ProcessButton* start_ = nullptr;
    QWidget* overlay_ = nullptr;
    QList<MergeVideoItem> files_;
    QString format_ = QStringLiteral("mp4");
    bool processing_ = false;
    int runCounter_ = 0;
    bool cancelled_ = false;
};

}  // namespace tolvane
