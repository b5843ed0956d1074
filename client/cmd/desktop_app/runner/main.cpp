#include <QApplication>

#include <csignal>

#include "app_library.h"

int main(int argc, char** argv)
{
    // A closed pipe to a child process must surface as a write error, not end the application.
    std::signal(SIGPIPE, SIG_IGN);
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tolvane"));
    return tolvane::runApp(application);
}
