#pragma once

// Shows what the node agent reports of one video: its video stream, its audio stream and file
// facts. Choosing a file asks nothing; "Get information" makes one GetVideoInfo call. There is no
// cancel: the overlay waits for the answer.

#include "features/video/presentation/pages/common/video_one_file_tool.h"
#include "features/video/presentation/pages/common/video_tool_context.h"

#include "core/tool_pages/one_file_tool_page.h"

#include "brivanta/facade/video/video_info.pb.h"

#include <QList>

#include <optional>

namespace tolvane {

class VideoInfoPage : public OneFileToolPage {
    Q_OBJECT
public:
    // A file is taken once its entry's status, read on a worker, says it is a regular file; a
    // missing entry and a failed query are told apart.
    explicit VideoInfoPage(VideoToolContext context, QWidget* parent = nullptr);

    const std::optional<brivanta::facade::video::VideoInfo>& info() const { return info_; }
    // "1920×1080 | H264 | Audio: AAC".
    QString summaryText() const;
    // The details as label and value pairs, section by section ("" marks a section title).
    QList<QPair<QString, QString>> detailRows() const;

private:
    void showFullPath(VideoChosenFile& chosen) const;
    // The picture's size and codec, which are data, and the sound's codec in the tables' words;
    // none before a report.
    QStringList summaryFacts() const;
    QString audioSummary() const;
    QWidget* buildSummary();
    QWidget* buildSettings();
    QWidget* buildDetails();

    std::optional<brivanta::facade::video::VideoInfo> info_;
};

}  // namespace tolvane
