#include "core/grpc/ui_dispatch.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

#include <utility>

namespace tolvane {

void postToUi(std::function<void()> task)
{
    auto* application = QCoreApplication::instance();
    if (application == nullptr) {
        return;
    }
    // The posting thread drops its hold on the queued functor only after posting, possibly after
    // the UI thread has run it: what the task holds is released where it runs, not there.
    QMetaObject::invokeMethod(
        application,
        [task = std::move(task)]() mutable {
            const auto run = std::exchange(task, nullptr);
            run();
        },
        Qt::QueuedConnection);
}

bool isUiThread()
{
    auto* application = QCoreApplication::instance();
    return application != nullptr && QThread::currentThread() == application->thread();
}

} // namespace tolvane
