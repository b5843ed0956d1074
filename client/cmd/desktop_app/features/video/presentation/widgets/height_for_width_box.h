#pragma once

// A preview widget whose height follows its width. It asks layouts for height-for-width and, since
// not every layout above asks, claims that height itself as its minimum on every resize, and again
// when what it shows changes the height it needs (claimHeight()):
//
//   class FramePreview : public HeightForWidthBox {
//       FramePreview() : HeightForWidthBox(240) {}
//       int heightForWidth(int width) const override { return width * 9 / 16; }
//   };

#include <QWidget>

namespace tolvane {

class HeightForWidthBox : public QWidget {
    Q_OBJECT
public:
    bool hasHeightForWidth() const override { return true; }
    // Subclasses give the height they need at `width`.
    int heightForWidth(int width) const override = 0;
    // The hint width with its height.
    QSize sizeHint() const override;

protected:
    HeightForWidthBox(int hintWidth, QWidget* parent);

    void resizeEvent(QResizeEvent* event) override;
    // Claims the height of the width it has again: for a box whose height at a width changed.
    void claimHeight();

private:
    int hintWidth_;
};

}  // namespace tolvane
