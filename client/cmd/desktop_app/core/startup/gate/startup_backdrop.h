#pragma once

// The backdrop the start-up splash paints first: a diagonal gradient, light or dark by the
// system's mode. Header-only on purpose: the host paints the same backdrop in its window before
// App is loaded, so the window's first frame and the splash's match.
//
//   QPainter painter(this);
//   paintStartupBackdrop(painter, rect());

#include <QColor>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPalette>
#include <QRect>

namespace tolvane {

inline const QColor kStartupDarkGradientStart(0x17, 0x17, 0x24);
inline const QColor kStartupDarkGradientEnd(0x22, 0x24, 0x3D);
inline const QColor kStartupLightGradientStart(0xF7, 0xF7, 0xFF);
inline const QColor kStartupLightGradientEnd(0xEC, 0xEE, 0xFF);

// Whether the system asks for the dark look (read from the application palette).
inline bool startupPrefersDark()
{
    const QPalette palette = QGuiApplication::palette();
    return palette.color(QPalette::Window).lightness() < palette.color(QPalette::WindowText).lightness();
}

inline void paintStartupBackdrop(QPainter& painter, const QRect& rect)
{
    const bool dark = startupPrefersDark();
    QLinearGradient gradient(rect.topLeft(), rect.bottomRight());
    gradient.setColorAt(0, dark ? kStartupDarkGradientStart : kStartupLightGradientStart);
    gradient.setColorAt(1, dark ? kStartupDarkGradientEnd : kStartupLightGradientEnd);
    painter.fillRect(rect, gradient);
}

}  // namespace tolvane
