#include "core/startup/entry/guarded_application.h"

#include "core/startup/entry/framework_error_filter.h"

namespace tolvane {

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool GuardedApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        reportFrameworkError(std::current_exception());
        return false;
    }
}

}  // namespace tolvane
