#pragma once

// Draws one Material Icons glyph, given by its ligature name, centred in a box.

#include <QColor>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <functional>

class QPainter;

namespace tolvane {

void paintGlyph(QPainter& painter, const QString& glyph, const QRectF& box, double size, const QColor& color);

// A square, click-through widget showing one glyph; the colour is read at paint time so it follows the theme.
class GlyphWidget : public QWidget {
public:
    using ColorOf = std::function<QColor(const QWidget*)>;

    GlyphWidget(QString glyph, int size, ColorOf color, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString glyph_;
    int size_;
    ColorOf color_;
};

}  // namespace tolvane
