#pragma once

// A thin linear progress bar: a value 0..1 on a track, both colours read from the theme in force.

#include "core/theme/theme_data.h"

#include <QWidget>

#include <functional>

namespace tolvane {

class TaskProgressBar : public QWidget {
    Q_OBJECT
public:
    using Color = std::function<QColor(const ThemeData&)>;

    TaskProgressBar(int height, double radius, Color bar, Color track, QWidget* parent = nullptr);

    // Clamped to 0..1.
    void setValue(double value);
    double value() const { return value_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double radius_;
    Color bar_;
    Color track_;
    double value_ = 0;
};

} // namespace tolvane
