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
    // manager); its exit code, or 0 once started when it is not waited for. Throws when it
    // cannot start.
    std::function<QCoro::Task<int>(QStringList arguments)> runOpenCommand;
    std::function<FileOpenResult(const QString& path)> openFile;
    std::function<bool(const QUrl& url)> canLaunch;
    std::function<bool(const QUrl& url)> launch;

    // The freedesktop implementation: xdg-open (or `openCommand`), with "-R" shown as the file's
    // folder. The command is started, not waited for: the handler it starts may hold its output
    // open for as long as it runs.
    static SystemOpener desktop(QString openCommand = QStringLiteral("/usr/bin/xdg-open"));
};

}  // namespace tolvane
