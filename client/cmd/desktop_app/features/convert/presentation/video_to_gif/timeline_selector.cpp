/*
 * Lets the user choose a start and a duration with two sliders, holding both in seconds as doubles
 * while the sliders move in whole steps. A move turns the slider's position into seconds, stores
 * it, redraws everything through sync() and then tells the owner. Values set from outside take the
 * same redraw but are not reported back. The limits for both directions come from
 * timelineRanges(), so positions and seconds are converted on the same scale.
 */
#include "features/convert/presentation/video_to_gif/timeline_selector.h"

#include "features/convert/presentation/components/convert_section_card.h"
#include "features/image_tools/presentation/widgets/kit_controls.h"

#include "core/i18n/tr.h"
#include "core/widgets/input/spoken_slider.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/themed_text.h"

#include <QLabel>
#include <QPointer>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace tolvane {

namespace {

// A QSlider holds integers only, so the possible starts are split into this many steps. With 25
// seconds of room, one step is 0.025 seconds.
constexpr int kStartSteps = 1000;

// Pads to at least two digits and cuts nothing: 5 gives "05", 125 gives "125".
QString twoDigits(qint64 value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

}  // namespace

QString formatTimelineTime(double seconds)
{
    const qint64 whole = qint64(std::trunc(seconds));
    const qint64 minutes = whole / 60;
    qint64 rest = whole % 60;
    // In C++ the remainder takes the sign of the dividend, so a negative time would leave a
    // negative rest; adding 60 keeps it within 0 to 59.
    if (rest < 0) {
        rest += 60;
    }
    return twoDigits(minutes) + QLatin1Char(':') + twoDigits(rest);
}

// For start 10, duration 5 and a video of 60 seconds: the end is 15, the longest duration 30, the
// latest start 55, and the duration slider has 29 divisions of one second each.
TimelineRanges timelineRanges(double start, double duration, double videoDuration)
{
    TimelineRanges ranges;
    // std::clamp needs an upper bound no lower than the lower one, hence the max with 0 in case of
    // a negative length.
    ranges.end = std::clamp(start + duration, 0.0, std::max(0.0, videoDuration));
    ranges.maxDuration = std::clamp(videoDuration, 1.0, 30.0);
    ranges.maxStart = std::clamp(videoDuration - duration, 0.0, std::max(0.0, videoDuration));
    // At least 1, because moveDurationTo() divides by it.
    ranges.durationDivisions = std::clamp(int(std::trunc(ranges.maxDuration)), 1, 29);
    return ranges;
}

TimelineSelector::TimelineSelector(double start, double duration, double videoDuration,
                                   std::function<void(double)> onStartChanged, std::function<void(double)> onDurationChanged,
                                   QWidget* parent)
    : QWidget(parent),
      start_(start),
      duration_(duration),
      videoDuration_(videoDuration),
      onStartChanged_(std::move(onStartChanged)),
      onDurationChanged_(std::move(onDurationChanged))
{
    setObjectName(QStringLiteral("convert_gif_timeline"));
    auto* outer = columnLayout(this, {0, 0, 0, 0});
    auto* card = new ConvertSectionCard(QStringLiteral("timer"),
                                        tolvane::tr(QStringLiteral("select_time_range"), QStringLiteral("选择时间段")));
    outer->addWidget(card);
    QVBoxLayout* column = card->content();
    badge_ = themedLabel({}, styleLook(&TextTheme::labelMedium, onSurface(), 1.0, 700), QStringLiteral("convert_gif_range"));
    card->addToHeading(badge_);

    // Hands the new slider and value label back through its reference parameters, which are the
    // members passed in below. They must be filled before the connects and the first sync() use
    // them.
    const auto sliderRow = [column](const QString& label, KitSlider*& slider, QLabel*& value) {
        auto* row = rowLayout(12);
        auto* name = themedLabel(label, styleLook(&TextTheme::bodyMedium, onSurface()));
        name->setMinimumWidth(64);
        row->addWidget(name);
        slider = new KitSlider;
        row->addWidget(slider, 1);
        value = themedLabel({}, styleLook(&TextTheme::bodyMedium, onSurface(), 1.0, 600));
        value->setMinimumWidth(48);
        row->addWidget(value);
        // Read as the time beside it, not as the thumb's step.
        speakSlider(slider, label, {.text = [shown = QPointer<QLabel>(value)] { return shown ? shown->text() : QString(); }});
        column->addLayout(row);
    };
    sliderRow(tolvane::tr(QStringLiteral("start_time"), QStringLiteral("开始时间")), startSlider_, startText_);
    sliderRow(tolvane::tr(QStringLiteral("duration"), QStringLiteral("持续时间")), durationSlider_, durationText_);
    // This range is fixed, as the steps are scaled to the latest start. The duration slider's
    // range depends on the video and is set in sync().
    startSlider_->setRange(0, kStartSteps);

    connect(startSlider_, &QSlider::valueChanged, this, [this](int position) {
        const TimelineRanges ranges = timelineRanges(start_, duration_, videoDuration_);
        // The multiplication comes first and is done in doubles, so nothing is cut: position 500
        // with a latest start of 25 gives 12.5 seconds.
        start_ = ranges.maxStart * position / kStartSteps;
        sync();
        if (onStartChanged_) {
            onStartChanged_(start_);
        }
    });
    connect(durationSlider_, &QSlider::valueChanged, this, [this](int position) { moveDurationTo(position); });
    sync();
}

void TimelineSelector::moveDurationTo(int position)
{
    const TimelineRanges ranges = timelineRanges(start_, duration_, videoDuration_);
    // Position 0 is one second and the last position the longest duration. For a 60-second video,
    // position 4 gives 1 + 29 × 4 / 29 = 5 seconds.
    const double wanted = 1 + (ranges.maxDuration - 1) * position / ranges.durationDivisions;
    // Refuses a segment that would pass the video's end, without telling the owner: start 28 in a
    // 30-second video cannot take 5 seconds.
    if (start_ + wanted <= videoDuration_) {
        duration_ = wanted;
        sync();
        if (onDurationChanged_) {
            onDurationChanged_(duration_);
        }
        return;
    }
    sync();  // snap back to the held value
}

void TimelineSelector::setValues(double start, double duration)
{
    start_ = start;
    duration_ = duration;
    sync();
}

void TimelineSelector::setValues(double start, double duration, double videoDuration)
{
    // Stored first, because the call below redraws with the ranges of this length.
    videoDuration_ = videoDuration;
    setValues(start, duration);
}

QString TimelineSelector::badgeText() const
{
    return badge_->text();
}

void TimelineSelector::sync()
{
    const TimelineRanges ranges = timelineRanges(start_, duration_, videoDuration_);
    badge_->setText(tolvane::tr(QStringLiteral("convert.gif.range_badge"), QStringLiteral("{start} - {end} ({duration}秒)"),
                                {{QStringLiteral("start"), formatTimelineTime(start_)},
                                 {QStringLiteral("end"), formatTimelineTime(ranges.end)},
                                 {QStringLiteral("duration"), QString::number(qint64(std::trunc(duration_)))}}));
    startText_->setText(formatTimelineTime(start_));
    durationText_->setText(tolvane::tr(QStringLiteral("duration_seconds_unit"), QStringLiteral("{duration}秒"),
                                       {{QStringLiteral("duration"), QString::number(qint64(std::trunc(duration_)))}}));
    {
        // Without the blocker, setValue would run the handler above, which would replace start_ by
        // its rounded position: 3.333 of 25 becomes step 133, which is 3.325.
        QSignalBlocker quiet(startSlider_);
        // Only the thumb is clamped; start_ keeps its value even when it lies beyond the latest
        // start.
        const double shown = std::clamp(start_, 0.0, ranges.maxStart);
        // When the segment fills the whole video there is no room to move, so the division is
        // skipped and the slider disabled.
        startSlider_->setValue(ranges.maxStart > 0 ? int(std::lround(shown / ranges.maxStart * kStartSteps)) : 0);
        startSlider_->setEnabled(ranges.maxStart > 0);
    }
    {
        QSignalBlocker quiet(durationSlider_);
        // The range goes in before the value, since a QSlider bounds a value to the range it has
        // at that moment.
        durationSlider_->setRange(0, ranges.durationDivisions);
        const double shown = std::clamp(duration_, 1.0, ranges.maxDuration);
        // Zero for a video of one second or less, where the position is then 0 instead of a
        // division by zero.
        const double span = ranges.maxDuration - 1;
        durationSlider_->setValue(span > 0 ? int(std::lround((shown - 1) / span * ranges.durationDivisions)) : 0);
    }
}

}  // namespace tolvane
