#pragma once

// The seam between the host and the module it loads once its window is up. The host links only
// Qt; the module holds the native channels and App, with gRPC and the rest of App's libraries,
// whose loading and static initialisers are most of the time to the first window otherwise.
//
//   HostStart start{&application, window.release(), application.frameworkErrorReporter()};
//   return entry(&start);   // entry: tolvaneRunAppModule, resolved from the module

#include <QString>

#include <exception>
#include <functional>

class QApplication;
class QWidget;

namespace tolvane {

// Logs an exception that escaped an event handler; returns whether it was logged.
using FrameworkErrorReporter = bool (*)(const std::exception_ptr& error);

// The application links the host received (its own command line, later starts that forwarded
// theirs). Links held so far go to the sink at once when it is set.
class HostLinks {
public:
    virtual ~HostLinks() = default;
    virtual void setSink(std::function<void(const QString& link)> sink) = 0;
};

struct HostStart {
    QApplication* application;
    // The main window, shown already; the module takes it over.
    QWidget* window;
    // Where the host's application object sends escaped exceptions; the module points it at App's hook.
    FrameworkErrorReporter* frameworkErrorReporter;
    // Null when the host forwards none.
    HostLinks* links = nullptr;
};

// Registers the channels, runs App in the host's window and returns the process exit code.
using AppModuleEntry = int (*)(HostStart* start);

inline constexpr char kAppModuleEntryName[] = "tolvaneRunAppModule";

}  // namespace tolvane
