#pragma once

// The segment of a video that becomes a GIF: a start slider over 0 … (length − duration) and a
// duration slider over 1 … min(length, 30) in whole-second divisions, with the range as a badge.
// A duration that would run past the video's end is refused and the slider snaps back.

#include <QWidget>

#include <functional>

class QLabel;

namespace tolvane {

class KitSlider;

struct TimelineRanges {
    double end = 0;
    double maxStart = 0;
    double maxDuration = 1;
    int durationDivisions = 1;
};

// 75.9 reads "01:15", 3725 reads "62:05".
QString formatTimelineTime(double seconds);
TimelineRanges timelineRanges(double start, double duration, double videoDuration);

class TimelineSelector : public QWidget {
    Q_OBJECT
public:
    TimelineSelector(double start, double duration, double videoDuration, std::function<void(double)> onStartChanged,
                     std::function<void(double)> onDurationChanged, QWidget* parent = nullptr);

    void setValues(double start, double duration);
    // Another video's length with its range, in place.
    void setValues(double start, double duration, double videoDuration);
    QString badgeText() const;
    KitSlider* durationSlider() const { return durationSlider_; }
    // What a move of the duration slider to `position` does.
    void moveDurationTo(int position);

private:
    void sync();

    double start_;
    double duration_;
    double videoDuration_;
    std::function<void(double)> onStartChanged_;
    std::function<void(double)> onDurationChanged_;
    QLabel* badge_;
    QLabel* startText_;
    QLabel* durationText_;
    KitSlider* startSlider_;
    KitSlider* durationSlider_;
};

}  // namespace tolvane
