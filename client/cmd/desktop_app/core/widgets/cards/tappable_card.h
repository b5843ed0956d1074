#pragma once

#include <QWidget>

#include <functional>

namespace tolvane {

// A card that is one tap target: a click, Enter or Space runs `onTap`. Announced as a button.
class TappableCard : public QWidget {
    Q_OBJECT

public:
    explicit TappableCard(std::function<void()> onTap, QWidget* parent = nullptr);

    void tap();

protected:
    // The press is the card's own: passed on, a dialog around the card would take it for a click
    // on its barrier.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool hovered() const { return hovered_; }

private:
    std::function<void()> onTap_;
    bool hovered_ = false;
};

}  // namespace tolvane
