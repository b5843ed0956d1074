#pragma once

#include <QScrollArea>

namespace tolvane {

// A vertical scroll area that asks for the height of its content, up to its maximum height, so a
// dialog is as tall as its body needs and scrolls beyond that.
//
// It is a stop of the keyboard's Tab chain only while its content overflows and holds no control
// of its own: the arrow keys then scroll it, and it reads by the name its owner gave it. A control
// inside is brought into sight as it takes the focus, so an area around controls, or one that
// shows all it holds, is no stop (a screen reader would hear an unnamed, empty step).
class FittingScrollArea : public QScrollArea {
    Q_OBJECT

public:
    explicit FittingScrollArea(QWidget* content, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    // The height of the content, as the hint; the width of the content's own minimum.
    QSize minimumSizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The content's height at `width`, whatever this area's maximum height.
    int contentHeightForWidth(int width) const;
    void syncScrollBar();
};

}  // namespace tolvane
