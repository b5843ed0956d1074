#pragma once

// The trim range editor: a timeline bar with the chosen span, a start and an end slider (the
// start never past the end, the end never before the start) and the selected length. It keeps
// no range of its own: the page sets the values and hears each change.

#include "core/widgets/text/themed_text.h"

#include <QWidget>

#include <chrono>
#include <functional>

class QLabel;
class QSlider;

namespace tolvane {

class TimeRangeSelector : public QWidget {
    Q_OBJECT
public:
    using Micros = std::chrono::microseconds;

    TimeRangeSelector(ColorFn color, std::function<void(Micros)> onStart, std::function<void(Micros)> onEnd,
                      QWidget* parent = nullptr);

    void setValues(Micros total, Micros start, Micros end);

    QString selectedText() const;

private:
    QWidget* buildRow(const QString& glyph, const QString& label, QSlider*& slider, QLabel*& time,
                      std::function<void(Micros)> onChange);
    void place(QSlider* slider, QLabel* time, double minSeconds, double maxSeconds, double value);

    ColorFn color_;
    QWidget* timeline_ = nullptr;
    QLabel* startText_ = nullptr;
    QLabel* endText_ = nullptr;
    QLabel* totalText_ = nullptr;
    QSlider* startSlider_ = nullptr;
    QSlider* endSlider_ = nullptr;
    QLabel* startTime_ = nullptr;
    QLabel* endTime_ = nullptr;
    QLabel* selected_ = nullptr;
    double startFraction_ = 0;
    double endFraction_ = 0;
    bool placing_ = false;
};

}  // namespace tolvane
