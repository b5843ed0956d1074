#pragma once

// The single-image page's preview of a tiled text watermark: the text, bold, repeated over a
// canvas three times its size (from −W, −H) so that any clipped view of it is covered.

#include <QColor>
#include <QSizeF>
#include <QString>

class QPainter;

namespace tolvane {

class TiledWatermarkPainter {
public:
    static constexpr double kGap = 100;

    TiledWatermarkPainter(QString text, double fontSize, QColor color)
        : text_(std::move(text)), fontSize_(fontSize), color_(color) {}

    void paint(QPainter& painter, QSizeF size) const;
    bool shouldRepaint(const TiledWatermarkPainter& previous) const;

private:
    QString text_;
    double fontSize_;
    QColor color_;
};

}  // namespace tolvane
