#include "core/file/utils/system_opener.h"

#include "core/process/bounded_process.h"
#include "core/utils/posix_path.h"

#include <QDesktopServices>

#include <chrono>

namespace tolvane {

namespace {

// xdg-open hands the path to the desktop and returns; the bound only guards against a hang.
constexpr std::chrono::seconds kOpenCommandBound{30};

QCoro::Task<int> runXdgOpen(QStringList arguments)
{
    // The desktop has no "select in folder": open the folder that holds the file instead.
    if (arguments.size() == 2 && arguments.first() == QLatin1String("-R")) {
        arguments = QStringList(dirnamePosix(arguments.last()));
    }
    BoundedProcessOptions options;
    options.timeout = kOpenCommandBound;
    const ProcessResult result = co_await runBoundedProcess(QStringLiteral("/usr/bin/xdg-open"), arguments, options);
    co_return result.exitCode;
}

}  // namespace

SystemOpener SystemOpener::desktop()
{
    return {
        .runOpenCommand = runXdgOpen,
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
