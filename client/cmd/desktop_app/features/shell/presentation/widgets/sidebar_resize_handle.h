#pragma once

// The 16-wide strip between the sidebar and the content panel: drag it, or focus it and use the
// arrow keys (Shift for large steps), Home and End, to change the sidebar's width. Assistive
// technologies get the width as its value and increase and decrease actions (one 8 step each).
// The visible line widens and takes the active colour over 150 ms while dragged or focused.

#include <QVariantAnimation>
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
    static QString hintText();

    // One keyboard step up or down, as the accessibility actions do.
    void increase();
    void decrease();
    // The clamped width one step up or down, rounded, as a bare number.
    QString increasedValue() const;
    QString decreasedValue() const;
    double currentWidth() const { return width_(); }

    static constexpr int lineAnimationMs = 150;
    void setReducedMotion(bool reduced) { reducedMotion_ = reduced; }
    // 0: the resting line (3 wide), 1: the active line (4 wide); moves over 150 ms.
    double lineProgress() const { return lineProgress_; }
    const QVariantAnimation& lineAnimation() const { return lineAnimation_; }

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
    // Animates the line towards the active look while dragging or focused, else back.
    void updateLine();

    std::function<double()> width_;
    std::function<void(double)> setWidth_;
    bool dragging_ = false;
    bool focused_ = false;
    double lastX_ = 0;
    bool reducedMotion_ = false;
    double lineProgress_ = 0;
    QVariantAnimation lineAnimation_;
};

}  // namespace tolvane
