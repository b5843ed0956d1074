#pragma once

// The dimmed layer behind a processing card. It cannot be dismissed: every click stops here. The
// card sits centred and is told the layer's width on every resize, so it can turn compact:
//
//   overlay_ = new BlockingScrim(card, [card](int width) { card->layoutFor(width); });

#include <QWidget>

#include <functional>

namespace tolvane {

class BlockingScrim : public QWidget {
public:
    BlockingScrim(QWidget* card, std::function<void(int width)> layoutFor);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent*) override {}
    void mouseReleaseEvent(QMouseEvent*) override {}
    void resizeEvent(QResizeEvent* event) override;

private:
    std::function<void(int)> layoutFor_;
};

}  // namespace tolvane
