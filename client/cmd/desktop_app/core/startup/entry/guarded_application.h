#pragma once

// The application object of the host: an exception that escapes an event handler, a paint or a
// slot goes to the framework's error hook (logged, known harmless reports dropped) instead of
// ending the process.
//
//   tolvane::GuardedApplication application(argc, argv);   // in the host's main()

#include <QApplication>

namespace tolvane {

class GuardedApplication : public QApplication {
    Q_OBJECT
public:
    GuardedApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace tolvane
