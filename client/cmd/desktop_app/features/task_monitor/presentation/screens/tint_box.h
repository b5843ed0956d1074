#pragma once

// A rounded box filled with a colour of the theme in force, optionally around one child (a count
// on a pill, the coloured bar of a section header).

#include "core/theme/theme_data.h"

#include <QWidget>

#include <functional>

namespace tolvane {

class TintBox : public QWidget {
    Q_OBJECT
public:
    TintBox(std::function<QColor(const ThemeData&)> fill, double radius, QWidget* child = nullptr,
            QMargins padding = {}, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::function<QColor(const ThemeData&)> fill_;
    double radius_;
};

} // namespace tolvane
