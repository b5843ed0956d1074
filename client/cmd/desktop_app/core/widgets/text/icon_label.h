#pragma once

#include "core/theme/app_icons.h"
#include "core/theme/theme_data.h"

#include <QWidget>

#include <functional>

namespace tolvane {

// One icon of a role at a size and colour; fixed size, transparent to the mouse.
class IconLabel : public QWidget {
    Q_OBJECT

public:
    IconLabel(AppIcon icon, double size, QColor color, QWidget* parent = nullptr);
    // An icon in a colour of the theme in force, following theme changes.
    IconLabel(AppIcon icon, double size, std::function<QColor(const ThemeData&)> color,
              QWidget* parent = nullptr);

    AppIcon icon() const { return icon_; }
    QColor color() const { return color_; }
    void setIcon(AppIcon icon);
    void setColor(const QColor& color);
    // A new size; the label keeps to it.
    void setSize(double size);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    AppIcon icon_;
    double size_;
    QColor color_;
};

}  // namespace tolvane
