#include "core/log/safe_debug_print.h"

#include "core/log/app_log_service.h"
#include "core/log/log.h"
#include "core/log/log_sanitizer.h"

#include <QtGlobal>

#include <atomic>
#include <cstdio>

namespace tolvane {

namespace {

void safeDebugPrint(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    // A message raised while logging one would loop; it goes to standard error instead.
    thread_local bool inside = false;
    if (inside) {
        std::fprintf(stderr, "%s\n", sanitizeLogText(message).toUtf8().constData());
        return;
    }
    inside = true;
    Log::d(QStringLiteral("[debugPrint] ") + sanitizeLogText(message));
    if (type == QtFatalMsg) {
        // Qt aborts right after this returns: let the queued lines reach the file first.
        AppLogService::instance().output().waitForIdle();
    }
    inside = false;
}

}  // namespace

void installSafeDebugPrint()
{
    static std::atomic<bool> installed{false};
    if (!installed.exchange(true)) {
        qInstallMessageHandler(safeDebugPrint);
    }
}

}  // namespace tolvane
