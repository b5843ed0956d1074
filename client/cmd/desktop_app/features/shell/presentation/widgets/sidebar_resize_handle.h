#pragma once

// The 16-wide strip between the sidebar and the content panel: drag it, or focus it and use the
// arrow keys (Shift for large steps), Home and End, to change the sidebar's width.

#include <QWidget>

#include <functional>

namespace tolvane {

class SidebarResizeHandle : public QWidget {
    Q_OBJECT
public:
    // `width` reads the current width; `setWidth` clamps and stores a new one.
    SidebarResizeHandle(std::function<double()> width, std::function<void(double)> setWidth,
                        QWidget* parent = nullptr);

    bool dragging() const { return dragging_; }
    bool handleFocused() const { return focused_; }
    // Re-reads the width for the tooltip and the accessibility texts.
    void sync();
    static QString valueText(double width);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void adjust(double step);

    std::function<double()> width_;
    std::function<void(double)> setWidth_;
    bool dragging_ = false;
    bool focused_ = false;
    double lastX_ = 0;
};

}  // namespace tolvane
