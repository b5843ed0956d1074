#include "core/window/main_window_options.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>

namespace tolvane {

MainWindowOptions mainWindowOptions(const std::optional<QSize>& savedSize)
{
    MainWindowOptions options;
    if (savedSize) {
        // A saved size comes with a saved position, which the window-state service restores.
        options.size = *savedSize;
        options.center = false;
    }
    return options;
}

void applyMainWindowOptions(QWidget* window, const MainWindowOptions& options)
{
    window->setMinimumSize(options.minimumSize);
    window->resize(options.size.expandedTo(options.minimumSize));
    // The background stays opaque: an X11 session without a compositor shows a translucent
    // top-level window's unpainted parts as garbage.
    if (options.center) {
        if (const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen()) {
            window->setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter,
                                                    window->size(), screen->availableGeometry()));
        }
    }
}

}  // namespace tolvane
