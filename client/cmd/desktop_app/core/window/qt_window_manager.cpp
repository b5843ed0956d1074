#include "core/window/qt_window_manager.h"

#include <QCloseEvent>
#include <QEvent>

namespace tolvane {

QtWindowManager::QtWindowManager(QWidget* window) : QObject(window), window_(window)
{
    window->installEventFilter(this);
}

QRect QtWindowManager::bounds() const
{
    return window_ ? window_->frameGeometry() : QRect();
}

bool QtWindowManager::isMaximized() const
{
    return window_ && window_->isMaximized();
}

bool QtWindowManager::isFullScreen() const
{
    return window_ && window_->isFullScreen();
}

void QtWindowManager::setPosition(const QPoint& topLeft)
{
    if (window_) {
        window_->move(topLeft);
    }
}

QCoro::Task<void> QtWindowManager::hide()
{
    if (window_) {
        window_->hide();
    }
    co_return;
}

QCoro::Task<void> QtWindowManager::setPreventClose(bool prevent)
{
    preventClose_ = prevent;
    co_return;
}

void QtWindowManager::addListener(WindowListener* listener)
{
    listeners_.push_back(listener);
}

template <typename Call>
void QtWindowManager::notify(Call call)
{
    for (WindowListener* listener : std::vector<WindowListener*>(listeners_)) {
        call(*listener);
    }
}

bool QtWindowManager::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != window_) {
        return false;
    }
    switch (event->type()) {
    case QEvent::Move:
        notify([](WindowListener& l) { l.onWindowMoved(); });
        break;
    case QEvent::Resize:
        notify([](WindowListener& l) { l.onWindowResized(); });
        break;
    case QEvent::WindowStateChange: {
        const bool maximized = window_->isMaximized();
        if (maximized != wasMaximized_) {
            wasMaximized_ = maximized;
            notify([maximized](WindowListener& l) {
                maximized ? l.onWindowMaximize() : l.onWindowUnmaximize();
            });
        }
        break;
    }
    case QEvent::Close:
        if (preventClose_) {
            event->ignore();
            notify([](WindowListener& l) { l.onWindowClose(); });
            return true;
        }
        break;
    default:
        break;
    }
    return false;
}

}  // namespace tolvane
