/*
 * Wraps Qt's event delivery so that an exception thrown while an event is handled is caught and
 * reported, and the event loop goes on.
 */
#include "runner/host/guarded_application.h"

#include <cstdio>
#include <exception>

namespace tolvane {

namespace {

// Without App there is no log yet: say what escaped on stderr.
void printEscaped(const std::exception_ptr& error)
{
    try {
        // Rethrowing is how the type behind an exception_ptr is found; only a std::exception has a
        // text to print.
        std::rethrow_exception(error);
    } catch (const std::exception& escaped) {
        std::fprintf(stderr, "tolvane: an event handler failed: %s\n", escaped.what());
    } catch (...) {
        std::fprintf(stderr, "tolvane: an event handler failed with an unknown exception\n");
    }
}

}  // namespace

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool GuardedApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        // The hook is read at each failure, so one set later takes effect at once.
        if (reporter_ != nullptr) {
            reporter_(std::current_exception());
        } else {
            printEscaped(std::current_exception());
        }
        return false;
    }
}

}  // namespace tolvane
