#pragma once

// Shows what the node agent reports of one video: its video stream, its audio stream and file
// facts. Choosing a file asks nothing; "Get information" makes one GetVideoInfo call as a ToolRun.
// There is no cancel: the overlay waits for the answer.

#include "features/video/presentation/pages/common/video_tool_context.h"

#include "core/tool_run/tool_run.h"

#include "brivanta/facade/video/video_info.pb.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <optional>

namespace tolvane {

class ToolRunButton;
class ToolPageFrame;

class VideoInfoPage : public QWidget {
    Q_OBJECT
public:
    explicit VideoInfoPage(VideoToolContext context, QWidget* parent = nullptr);

    QCoro::Task<void> pickFile();
    // Reads the entry's status on a worker; a missing entry and a failed query are told apart.
    QCoro::Task<void> selectFile(QString path);
    // What "Get information" does; false when no run started (no file, or one runs).
    bool startRun() { return run_->start(); }

    const std::optional<QString>& selectedPath() const { return path_; }
    const std::optional<brivanta::facade::video::VideoInfo>& info() const { return info_; }
    const ToolRun<brivanta::facade::video::GetVideoInfoResponse>& run() const { return *run_; }
    bool isLoading() const { return run_->status().isBusy(); }
    ToolPageFrame* frame() const { return frame_; }
    ToolRunButton* processButton() const;
    // "1920×1080 | H264 | Audio: AAC".
    QString summaryText() const;
    // The details as label and value pairs, section by section ("" marks a section title).
    QList<QPair<QString, QString>> detailRows() const;

private:
    using Reply = brivanta::facade::video::GetVideoInfoResponse;
    void refresh();
    QWidget* buildDetails() const;

    VideoToolContext context_;
    QColor color_;
    ToolPageFrame* frame_ = nullptr;
    std::optional<QString> path_;
    std::optional<qint64> fileSize_;
    std::optional<brivanta::facade::video::VideoInfo> info_;
    ToolRun<Reply>* run_ = nullptr;
};

}  // namespace tolvane
