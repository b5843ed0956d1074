#pragma once

// The usage bar of the memory, disk and GPU pages: a rounded track in the divider colour at 20 %
// filled to a fraction, in the status colour of that fraction unless a colour is given.

#include "core/widgets/text/themed_text.h"

#include <QWidget>

namespace tolvane {

class UsageBar : public QWidget {
    Q_OBJECT
public:
    // `fraction` is clamped to 0..1; without `color` the fill follows usageColor.
    UsageBar(double fraction, int height, ColorFn color = {}, QWidget* parent = nullptr);

    double fraction() const { return fraction_; }
    // Fills to another fraction in place (a refreshed record).
    void setFraction(double fraction);
    QColor fillColor() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double fraction_;
    ColorFn color_;
};

// Above 0.9 the error colour, above 0.7 the warning colour, else the success colour.
QColor usageColor(const ThemeData& theme, double fraction);
// The same rule on whole percent: 91 and up error, 71 to 90 warning, else success.
QColor usagePercentColor(const ThemeData& theme, int percent);

} // namespace tolvane
