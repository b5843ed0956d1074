#pragma once

#include <QProxyStyle>

namespace tolvane {

// The application style under the theme's style sheet: check boxes and radio buttons are drawn in
// the theme's colours (from the widget's palette) instead of the platform style's grey boxes, and
// buttons and tabs draw no focus box of their own inside the app's focus ring. Everything else is
// the base style's.
class ControlStyle : public QProxyStyle {
public:
    ControlStyle();

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
};

// Makes ControlStyle the application's style (once; the application owns it).
void useControlStyle();

}  // namespace tolvane
