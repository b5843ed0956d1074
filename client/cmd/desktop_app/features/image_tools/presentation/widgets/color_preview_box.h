#pragma once

// The current colour of a colour row: a rounded box with a soft shadow in its own colour; a tap
// opens the full palette. The widget keeps room around the box for the shadow.

#include <QColor>
#include <QMargins>
#include <QWidget>

#include <functional>

namespace tolvane {

class ColorPreviewBox : public QWidget {
public:
    ColorPreviewBox(QColor color, std::function<void()> onTap, QWidget* parent = nullptr);

    QColor color() const { return color_; }
    void setColor(QColor color);
    // Where the box itself is drawn, inside the shadow's room.
    QRect boxRect() const;

    static constexpr int kSide = 32;
    static constexpr QMargins kShadowRoom{6, 4, 6, 8};

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QColor color_;
    std::function<void()> onTap_;
};

}  // namespace tolvane
