#include "core/grpc/ui_dispatch.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

namespace tolvane {

void postToUi(std::function<void()> task)
{
    auto* application = QCoreApplication::instance();
    if (application == nullptr) {
        return;
    }
    QMetaObject::invokeMethod(application, std::move(task), Qt::QueuedConnection);
}

bool isUiThread()
{
    auto* application = QCoreApplication::instance();
    return application != nullptr && QThread::currentThread() == application->thread();
}

} // namespace tolvane
