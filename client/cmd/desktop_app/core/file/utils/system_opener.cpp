#include "core/file/utils/system_opener.h"

#include "core/process/child_process.h"
#include "core/utils/posix_path.h"

#include <QDesktopServices>

namespace tolvane {

namespace {

QCoro::Task<int> startOpenCommand(QString executable, QStringList arguments)
{
    // The desktop has no "select in folder": open the folder that holds the file instead.
    if (arguments.size() == 2 && arguments.first() == QLatin1String("-R")) {
        arguments = QStringList(dirnamePosix(arguments.last()));
    }
    // Its own session and no pipes of ours: nothing ties the opened handler to the app.
    ChildProcess::startDetached({executable, arguments, {}, std::nullopt}, ChildProcess::DetachedStreams::Discarded);
    co_return 0;
}

}  // namespace

SystemOpener SystemOpener::desktop(QString openCommand)
{
    return {
        .runOpenCommand = [openCommand](QStringList arguments) { return startOpenCommand(openCommand, arguments); },
        .openFile =
            [](const QString& path) {
                const bool opened = QDesktopServices::openUrl(QUrl::fromLocalFile(path));
                return FileOpenResult{opened, opened ? QStringLiteral("done") : QStringLiteral("error"),
                                      opened ? QString() : QStringLiteral("no application")};
            },
        .canLaunch = [](const QUrl& url) { return url.isValid() && !url.scheme().isEmpty(); },
        .launch = [](const QUrl& url) { return QDesktopServices::openUrl(url); },
    };
}

}  // namespace tolvane
