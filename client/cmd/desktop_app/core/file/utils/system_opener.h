#pragma once

// What the desktop offers for opening things: the system's "open" command, its file opener and
// its URL launcher. The desktop implementation uses the freedesktop tools; tests give their own.

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

namespace tolvane {

struct FileOpenResult {
    bool done = false;
    QString type;     // "done" or "error"
    QString message;  // what the opener said
};

struct SystemOpener {
    // The "open" command with its arguments ("-R" and a path selects the file in the file
    // manager); the exit code.
    std::function<QCoro::Task<int>(QStringList arguments)> runOpenCommand;
    std::function<FileOpenResult(const QString& path)> openFile;
    std::function<bool(const QUrl& url)> canLaunch;
    std::function<bool(const QUrl& url)> launch;

    // The freedesktop implementation: xdg-open, with "-R" shown as the file's folder.
    static SystemOpener desktop();
};

}  // namespace tolvane
