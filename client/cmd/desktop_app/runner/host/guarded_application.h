#pragma once

// The host's application object: an exception that escapes an event handler, a paint or a slot
// goes to the framework's error hook (logged, known harmless reports dropped) instead of ending
// the process. The hook is App's, set by the module once it is loaded; until then the exception
// is written to stderr.
//
//   tolvane::GuardedApplication application(argc, argv);   // in the host's main()
//   *application.frameworkErrorReporter() = &reportFrameworkError;

#include "runner/module/app_module_entry.h"

#include <QApplication>

namespace tolvane {

class GuardedApplication : public QApplication {
public:
    GuardedApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    FrameworkErrorReporter* frameworkErrorReporter() { return &reporter_; }

private:
    FrameworkErrorReporter reporter_ = nullptr;
};

}  // namespace tolvane
