#pragma once

// The "▏" behind a live subtitle, fading out and in again, 600 ms each way.

#include <QColor>
#include <QVariantAnimation>
#include <QWidget>

namespace tolvane {

class BlinkingCursor : public QWidget {
    Q_OBJECT
public:
    explicit BlinkingCursor(QColor color, QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor color_;
    QVariantAnimation fade_;
};

} // namespace tolvane
