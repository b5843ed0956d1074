#pragma once

// A desktop opener that opens nothing and records what it was asked: "reveal <path>",
// "open <path>", "launch <url>", "command <arguments>". `filesOpen` decides whether the system
// opens files.

#include "core/file/utils/file_utils_service.h"

#include <QStringList>

#include <memory>

namespace tolvane::test {

struct RecordingOpener {
    std::shared_ptr<QStringList> calls = std::make_shared<QStringList>();
    std::shared_ptr<bool> filesOpen = std::make_shared<bool>(true);

    SystemOpener opener() const
    {
        return SystemOpener{
            .runOpenCommand = [calls = calls](QStringList arguments) -> QCoro::Task<int> {
                if (arguments.value(0) == QStringLiteral("-R"))
                    calls->append(QStringLiteral("reveal ") + arguments.value(1));
                else
                    calls->append(QStringLiteral("command ") + arguments.join(QLatin1Char(' ')));
                co_return 0;
            },
            .openFile = [calls = calls, open = filesOpen](const QString& path) {
                calls->append(QStringLiteral("open ") + path);
                return FileOpenResult{*open, *open ? QStringLiteral("done") : QStringLiteral("error"), {}};
            },
            .canLaunch = [](const QUrl&) { return true; },
            .launch = [calls = calls](const QUrl& url) {
                calls->append(QStringLiteral("launch ") + url.toString());
                return true;
            },
        };
    }
};

} // namespace tolvane::test
