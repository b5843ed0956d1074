/*
 * Shows and edits a time range with two sliders, without holding the range itself. Values come in
 * through setValues, which sets the sliders, the texts and the bar's fractions; a drag goes out
 * through the callback given at construction. The placing_ flag separates the two directions, so
 * that values being set are not reported as drags. The sliders count in milliseconds, the
 * callbacks in microseconds, and the arithmetic between them runs in seconds as doubles.
 */
#include "features/video/presentation/pages/video_trim/time_range_selector.h"

#include "features/video/domain/video_format_utils.h"

#include "core/i18n/tr.h"
#include "core/theme/color_lerp.h"
#include "core/widgets/input/spoken_slider.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/cards/tinted_box.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPainter>
#include <QSlider>

#include <algorithm>
#include <cmath>

namespace tolvane {

using video_tools::formatDurationCompact;
using video_tools::secondsToSpan;
using video_tools::spanSeconds;

namespace {

// The bar with the chosen span highlighted over the whole length.
class TimelineBar : public QWidget {
public:
    // Keeps pointers to the selector's two fractions, not copies, so setValues only has to write
    // them and ask for a repaint. Both doubles must still exist whenever the bar paints.
    TimelineBar(ColorFn color, const double* start, const double* end) : color_(std::move(color)), start_(start), end_(end)
    {
        setFixedHeight(32);
        setObjectName(QStringLiteral("video_trim_timeline"));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(themeOf(this).colorScheme.surfaceContainerHighest);
        painter.drawRoundedRect(QRectF(rect()), 8, 8);
        painter.setBrush(scaledAlpha(color_(themeOf(this)), 0.6));
        // Fractions become pixels here: on a bar 400 wide, 0.25 and 0.75 fill 200 pixels starting
        // at x 100.
        painter.drawRoundedRect(QRectF(width() * *start_, 0, width() * (*end_ - *start_), height()), 8, 8);
    }

private:
    ColorFn color_;
    const double* start_;
    const double* end_;
};

}  // namespace

TimeRangeSelector::TimeRangeSelector(ColorFn color, std::function<void(Micros)> onStart,
                                     std::function<void(Micros)> onEnd, QWidget* parent)
    : QWidget(parent), color_(std::move(color))
{
    setObjectName(QStringLiteral("video_trim_range_selector"));
    auto* column = columnLayout(this, {0, 0, 0, 0}, 12);
    timeline_ = new TimelineBar(color_, &startFraction_, &endFraction_);
    column->addWidget(timeline_);
    auto* marks = new QHBoxLayout;
    const auto small = styleLook(&TextTheme::bodySmall, onSurfaceVariant());
    startText_ = themedLabel(QString(), small);
    endText_ = themedLabel(QString(), small);
    endText_->setAlignment(Qt::AlignHCenter);
    totalText_ = themedLabel(QString(), small);
    totalText_->setAlignment(Qt::AlignRight);
    marks->addWidget(startText_, 1);
    marks->addWidget(endText_, 1);
    marks->addWidget(totalText_, 1);
    column->addLayout(marks);
    column->addWidget(buildRow(QStringLiteral("skip_previous"),
                               tolvane::tr(QStringLiteral("video_tools.trim.start_time"), QStringLiteral("开始")), startSlider_,
                               startTime_, std::move(onStart)));
    column->addWidget(buildRow(QStringLiteral("skip_next"),
                               tolvane::tr(QStringLiteral("video_tools.trim.end_time"), QStringLiteral("结束")), endSlider_,
                               endTime_, std::move(onEnd)));
    // buildRow assigns the slider pointers through its reference parameters, so they can be named
    // only after the rows are built.
    startSlider_->setObjectName(QStringLiteral("video_trim_start_slider"));
    endSlider_->setObjectName(QStringLiteral("video_trim_end_slider"));

    auto* box = new TintedBox([color = color_](const ThemeData& theme) { return scaledAlpha(color(theme), 0.1); }, 10);
    auto* boxRow = rowLayout(box, {12, 10, 12, 10});
    boxRow->addWidget(themedLabel(tolvane::tr(QStringLiteral("video_tools.trim.selected_segment"), QStringLiteral("选中片段")),
                                  styleLook(&TextTheme::bodyMedium, onSurface())));
    boxRow->addStretch(1);
    selected_ = themedLabel(QString(), styleLook(&TextTheme::titleSmall, color_, 1.0, 700),
                            QStringLiteral("video_trim_selected_segment"));
    boxRow->addWidget(selected_);
    column->addWidget(box);
}

// Makes one slider row and hands the new slider and time label back through slider and time. The
// row gets no range or time text here; place sets both on each setValues.
QWidget* TimeRangeSelector::buildRow(const QString& glyph, const QString& label, QSlider*& slider, QLabel*& time,
                                     std::function<void(Micros)> onChange)
{
    auto* row = new QWidget;
    auto* line = rowLayout(row, {0, 0, 0, 0}, 8);
    line->addWidget(glyphLabel(glyph, 20, color_));
    line->addWidget(themedLabel(label, styleLook(&TextTheme::bodyMedium, onSurface())), 2);
    slider = new QSlider(Qt::Horizontal);
    line->addWidget(slider, 8);
    time = themedLabel(QString(), styleLook(&TextTheme::bodyMedium, onSurface(), 1.0, 600));
    // Read by the row's label and the time it shows, not in milliseconds.
    speakSlider(slider, label, {.text = [shown = QPointer<QLabel>(time)] { return shown ? shown->text() : QString(); }});
    time->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // A time stays on one line ("0m 12s", never "0m" over "12s"); the slider gives way in a
    // narrow panel.
    time->setWordWrap(false);
    line->addWidget(time, 3);
    connect(slider, &QSlider::valueChanged, this, [this, onChange = std::move(onChange)](int milliseconds) {
        // Qt emits valueChanged for changes made in code as well as by the user, so those made
        // while setValues runs are dropped here.
        if (placing_ || !onChange) {
            return;
        }
        onChange(secondsToSpan(milliseconds / 1000.0));
    });
    return row;
}

// The caller must have set placing_, because setRange can move the value into the new range and so
// emit valueChanged, as setValue does.
void TimeRangeSelector::place(QSlider* slider, QLabel* time, double minSeconds, double maxSeconds, double value)
{
    // An empty span is widened by one millisecond, so the clamp below gets ordered bounds: 0 to 0
    // becomes a slider range of 0 to 1.
    if (maxSeconds <= minSeconds) {
        maxSeconds = minSeconds + 0.001;
    }
    const double shown = std::clamp(value, minSeconds, maxSeconds);
    slider->setRange(int(std::lround(minSeconds * 1000)), int(std::lround(maxSeconds * 1000)));
    slider->setValue(int(std::lround(shown * 1000)));
    time->setText(formatDurationCompact(secondsToSpan(shown)));
}

void TimeRangeSelector::setValues(Micros total, Micros start, Micros end)
{
    const double totalSeconds = spanSeconds(total);
    const double startSeconds = spanSeconds(start);
    const double endSeconds = spanSeconds(end);
    placing_ = true;
    // Each slider is bounded by the other's value. With a total of 60 s and a range of 15 to 45 s,
    // the start slider runs from 0 to 45000 and the end slider from 15000 to 60000.
    place(startSlider_, startTime_, 0, endSeconds, startSeconds);
    place(endSlider_, endTime_, startSeconds, totalSeconds, endSeconds);
    placing_ = false;
    // Avoids dividing by zero when the total is zero. In the same example the fractions are 15/60
    // = 0.25 and 45/60 = 0.75.
    const double whole = std::max(totalSeconds, 0.001);
    startFraction_ = std::clamp(startSeconds / whole, 0.0, 1.0);
    endFraction_ = std::clamp(endSeconds / whole, 0.0, 1.0);
    startText_->setText(formatDurationCompact(start));
    endText_->setText(formatDurationCompact(end));
    totalText_->setText(formatDurationCompact(total));
    selected_->setText(formatDurationCompact(end - start));
    timeline_->update();
}

QString TimeRangeSelector::selectedText() const
{
    return selected_->text();
}

}  // namespace tolvane
