#include "core/startup/gate/startup_theme.h"

#include <QApplication>
#include <QWidget>

namespace tolvane {

bool startupPrefersDark()
{
    const QPalette palette = QApplication::palette();
    return palette.color(QPalette::Window).lightness() < palette.color(QPalette::WindowText).lightness();
}

void applyStartupTheme(QWidget* page)
{
    const bool dark = startupPrefersDark();
    QPalette palette = page->palette();
    palette.setColor(QPalette::Button, kStartupSeedColor);
    palette.setColor(QPalette::ButtonText, Qt::white);
    palette.setColor(QPalette::Highlight, kStartupSeedColor);
    palette.setColor(QPalette::WindowText, dark ? QColor(0xE6, 0xE6, 0xF0) : QColor(0x1B, 0x1B, 0x24));
    palette.setColor(QPalette::Window, dark ? QColor(0x17, 0x17, 0x24) : QColor(0xF7, 0xF7, 0xFF));
    page->setPalette(palette);
    page->setAutoFillBackground(true);
}

}  // namespace tolvane
