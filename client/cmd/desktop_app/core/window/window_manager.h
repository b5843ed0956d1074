#pragma once

// The main window as the window-state service sees it: its bounds and states, moving, hiding and
// close interception, and the events it reports.
//
//   QtWindowManager manager(mainWindow);
//   manager.addListener(&service);
//   co_await manager.setPreventClose(true);   // the close button now calls onWindowClose()

#include <QCoro/QCoroTask>
#include <QRect>

namespace tolvane {

class WindowListener {
public:
    virtual ~WindowListener() = default;
    virtual void onWindowResized() {}
    virtual void onWindowMoved() {}
    virtual void onWindowMaximize() {}
    virtual void onWindowUnmaximize() {}
    virtual void onWindowClose() {}
};

class WindowManager {
public:
    virtual ~WindowManager() = default;

    // Frame bounds in logical pixels.
    virtual QRect bounds() const = 0;
    virtual bool isMaximized() const = 0;
    virtual bool isFullScreen() const = 0;
    virtual void setPosition(const QPoint& topLeft) = 0;
    virtual QCoro::Task<void> hide() = 0;
    virtual QCoro::Task<void> setPreventClose(bool prevent) = 0;
    virtual void addListener(WindowListener* listener) = 0;
};

}  // namespace tolvane
