#include "runner/host/host_window.h"

#include "core/startup/gate/startup_backdrop.h"
#include "core/window/main_window_options.h"

#include <QEvent>
#include <QEventLoop>
#include <QPainter>
#include <QTimer>
#include <QWindow>

#include <functional>

namespace tolvane {

namespace {

constexpr int kExposeBoundMs = 1000;

class ExposeWatcher : public QObject {
public:
    ExposeWatcher(QWindow* window, std::function<void()> exposed)
        : window_(window), exposed_(std::move(exposed))
    {
        window_->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The filter runs before the window handles the event: the frame is painted before the
        // loop that waits sees the quit.
        if (watched == window_ && event->type() == QEvent::Expose && window_->isExposed()) {
            exposed_();
        }
        return false;
    }

private:
    QWindow* window_;
    std::function<void()> exposed_;
};

}  // namespace

HostWindow::HostWindow(const SavedWindowGeometry& saved)
{
    // The identity and geometry App's own start-up gives the main window, applied the same way,
    // so App changes nothing when it takes the window over.
    setObjectName(QStringLiteral("main_window"));
    applyMainWindowOptions(this, mainWindowOptions(saved.size));
    if (saved.position) {
        move(*saved.position);
    }
}

void HostWindow::paintEvent(QPaintEvent*)
{
    if (layout() != nullptr) {
        return;  // App's pages are in place
    }
    QPainter painter(this);
    paintStartupBackdrop(painter, rect());
}

void waitUntilExposed(QWidget& window)
{
    QWindow* handle = window.windowHandle();
    if (handle == nullptr || handle->isExposed()) {
        return;
    }
    QEventLoop loop;
    ExposeWatcher watcher(handle, [&loop] { loop.quit(); });
    QTimer::singleShot(kExposeBoundMs, &loop, &QEventLoop::quit);
    loop.exec();
}

}  // namespace tolvane
