/*
 * Draws a fixed zig-zag in the theme's secondary colour, computing its points afresh at each paint
 * so that it follows the widget's width.
 */
#include "features/convert/presentation/audio_convert/waveform_painter.h"

#include "core/widgets/theme/theme_context.h"

#include <QPainter>

namespace tolvane {

WaveformView::WaveformView(QWidget* parent) : QWidget(parent)
{
    setFixedHeight(60);
}

QPolygonF WaveformView::wavePoints(double width, double height)
{
    QPolygonF points;
    for (int i = 0; i <= 48; ++i) {
        // k counts the steps within one wave and t rises to 6 and falls back: at height 60, i = 0
        // gives y 10.5, i = 3 gives 30, i = 6 gives 49.5 and i = 12 is back at 10.5.
        const int k = i % 12;
        const int t = k <= 6 ? k : 12 - k;
        points.append({width / 48 * i, (t / 6.0 - 0.5) * height * 0.65 + height / 2});
    }
    return points;
}

void WaveformView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor colour = themeOf(this).colorScheme.secondary;
    colour.setAlphaF(0.55);
    QPen pen(colour, 2);
    painter.setPen(pen);
    painter.drawPolyline(wavePoints(width(), 60));
}

}  // namespace tolvane
