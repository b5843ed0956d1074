#pragma once

// Changes the playback speed between 0.25 and 4 times through one transcode call that keeps the
// pitch, writing "<name>_speed<speed>x.<ext>" beside the input; shows both durations.

#include "features/video/presentation/pages/common/video_one_file_tool.h"
#include "features/video/presentation/pages/common/video_tool_context.h"

#include "core/tool_pages/one_file_tool_page.h"

#include <chrono>

class QButtonGroup;
class QLabel;
class QSlider;

namespace tolvane {
struct StatusVisualTheme;
}

namespace tolvane {

class VideoSpeedPage : public OneFileToolPage {
    Q_OBJECT
public:
    using Micros = std::chrono::microseconds;

    explicit VideoSpeedPage(VideoToolContext context, QWidget* parent = nullptr);

    double speed() const { return speed_; }
    void setSpeed(double speed);
    // The length at the chosen speed, to the nearest millisecond.
    Micros newDuration() const;
    static Micros newDurationOf(Micros duration, double speed);
    QString speedLabelText() const;
    // The accent of a speed: info when slower, warning when faster, success at exactly 1.
    static QColor speedColorOf(const StatusVisualTheme& status, double speed);
    const QColor& accent() const { return accent_; }

private:
    std::optional<OneFileCall> speedCall() const;
    QWidget* buildSettings();
    void showSpeed();
    // Repaints what carries the accent once the speed or the theme moved it into another colour.
    void applyAccent();
    // The accent of the speed now, in the theme in force.
    QColor accentIn(const ThemeData& theme) const;

    VideoGrpcService& service_;
    const QWidget* themeAnchor_;
    VideoFacts facts_;
    double speed_ = 1.0;
    QColor accent_;  // as last applied
    Micros duration_{0};
    QLabel* speedText_ = nullptr;
    QLabel* speedLabel_ = nullptr;
    QSlider* slider_ = nullptr;
    QLabel* originalDurationText_ = nullptr;
    QLabel* newDurationText_ = nullptr;
    QButtonGroup* presets_ = nullptr;
    QWidget* display_ = nullptr;
    QWidget* comparison_ = nullptr;
    QLabel* arrow_ = nullptr;
};

}  // namespace tolvane
