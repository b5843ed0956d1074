#pragma once

// Cuts one continuous piece out of a video: a start and an end by sliders or quick buttons, the
// length and an estimated size, and one Clip call writing "<name>_trimmed.<ext>" beside it.

#include "features/video/presentation/pages/common/video_one_file_tool.h"
#include "features/video/presentation/pages/common/video_tool_context.h"

#include "core/tool_pages/one_file_tool_page.h"

#include "features/video/domain/trim_quick_ranges.h"
#include "features/video/presentation/widgets/video_info_panel.h"

#include <QPointer>

#include <chrono>

namespace tolvane {

class TimeRangeSelector;

class VideoTrimPage : public OneFileToolPage {
    Q_OBJECT
public:
    using Micros = std::chrono::microseconds;

    explicit VideoTrimPage(VideoToolContext context, QWidget* parent = nullptr);

    Micros total() const { return total_; }
    Micros start() const { return start_; }
    Micros end() const { return end_; }
    void setStart(Micros start);
    void setEnd(Micros end);
    void applyQuickRange(video_tools::TrimQuickRange range);
    // "未知" unless both the size and a length of a second or more are known.
    QString estimateSize(Micros span) const;
    QString outputSummary() const;
    TimeRangeSelector* rangeSelector() const;

private:
    std::optional<OneFileCall> clipCall() const;
    QWidget* buildSettings();
    QWidget* buildInfoPanel();
    VideoInfoPanel::Values infoValues() const;

    VideoGrpcService& service_;
    ColorFn accent_;
    VideoFacts facts_;

    Micros total_{0};
    Micros start_{0};
    Micros end_{0};
    QPointer<TimeRangeSelector> selector_;  // while a video is chosen
};

}  // namespace tolvane
