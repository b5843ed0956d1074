#pragma once

// The pieces the tool file input is drawn with: a widget whose painting and hovering go to its
// owner, the effect that draws the zone scaled while files are dragged over it, the icon bubble
// and the rounded strip naming the accepted types.

#include <QGraphicsEffect>
#include <QString>
#include <QWidget>

#include <functional>

class QLabel;

namespace tolvane::file_input {

constexpr double kBubbleRadius = 20;

class HookedWidget : public QWidget {
public:
    using QWidget::QWidget;
    std::function<void(QPainter&)> onPaint;
    std::function<void(bool)> onHover;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
};

// Draws its widget, children included, scaled about the widget's centre.
class StageScaleEffect : public QGraphicsEffect {
public:
    using QGraphicsEffect::QGraphicsEffect;

    void setScale(double scale);
    QRectF boundingRectFor(const QRectF& rect) const override;

protected:
    void draw(QPainter* painter) override;

private:
    double scale_ = 1.0;
};

// The tool icon in its rounded gradient bubble.
class IconBubble : public QWidget {
public:
    explicit IconBubble(const QString& glyph);

    void setMetrics(int iconSize, int inset);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString glyph_;
    int iconSize_ = 48;
};

// A word-wrapped label picks a width of its own for its size hint, at times narrower than its
// text; the strip then asks for the text's one-line width instead, so that the text stays on one
// line wherever it fits and wraps (taller, never cut) only in a narrower zone.
class FormatsPill : public QWidget {
public:
    void setText(QLabel* text) { text_ = text; }

    QSize sizeHint() const override;
    // The column asks for the height at its own full width, but a centred strip is given no more
    // than its hint: the height it needs is the one at that width, or a wrapped text is cut.
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* text_ = nullptr;
};

}  // namespace tolvane::file_input
