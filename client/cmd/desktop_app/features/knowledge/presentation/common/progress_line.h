#pragma once

// Determinate progress of the knowledge screens: a rounded bar and a small ring, both showing a
// value of 0..1 (anything outside is clamped) in colours of the theme in force.

#include "core/widgets/text/themed_text.h"

#include <QWidget>

namespace tolvane {

class ProgressLine : public QWidget {
    Q_OBJECT
public:
    ProgressLine(double value, int height, ColorFn foreground, ColorFn background, QWidget* parent = nullptr);

    double value() const { return value_; }
    void setValue(double value);
    // Another colour for the filled part (a status that changes).
    void setForeground(ColorFn foreground);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double value_;
    ColorFn foreground_;
    ColorFn background_;
};

class ProgressRing : public QWidget {
    Q_OBJECT
public:
    ProgressRing(double value, int diameter, ColorFn foreground, QWidget* parent = nullptr);

    double value() const { return value_; }
    void setValue(double value);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double value_;
    ColorFn foreground_;
};

} // namespace tolvane
