// The process-wide entry points: Log, the legacy developer log and the Qt message handler, all
// writing through AppLogService::instance() to standard output.
#include "core/log/app_log_service.h"
#include "core/log/log.h"
#include "core/log/safe_debug_print.h"
#include "core/log/safe_developer_log.h"

#include <QCoro/QCoroTask>
#include <QRegularExpression>
#include <QtGlobal>

#include <gtest/gtest.h>

#include "qt_printers.h"

#include <stdexcept>

using namespace tolvane;

namespace {

void otherHandler(QtMsgType, const QMessageLogContext&, const QString&) {}

// The captured lines without colours and timestamps.
QStringList capturedLines()
{
    static const QRegularExpression prefix(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3}  "),
                                           QRegularExpression::MultilineOption);
    QString text = stripAnsi(QString::fromStdString(::testing::internal::GetCapturedStdout()));
    text.remove(prefix);
    return text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

class ProcessLoggingTest : public ::testing::Test {
protected:
    void SetUp() override { setLevel(AppLogLevel::trace); }
    void TearDown() override { setLevel(AppLogLevel::info); }

    static void setLevel(AppLogLevel level)
    {
        auto& service = AppLogService::instance();
        QCoro::waitFor(service.updateConfig(service.config().copyWith({.level = level})));
    }
};

TEST_F(ProcessLoggingTest, QtMessagesAreSanitisedDebugLines)
{
    installSafeDebugPrint();
    ::testing::internal::CaptureStdout();
    qDebug("connect to /home/alice/x failed");
    qWarning("secret=abc; retry");
    setLevel(AppLogLevel::info);
    qDebug("hidden at the default threshold");
    EXPECT_EQ(capturedLines(), (QStringList{"DEBUG  - [debugPrint] connect to <path-redacted>",
                                            "DEBUG  - [debugPrint] secret=<redacted>; retry"}));

    // A second install leaves whatever handler is in place.
    const QtMessageHandler ours = qInstallMessageHandler(otherHandler);
    installSafeDebugPrint();
    EXPECT_EQ(qInstallMessageHandler(ours), &otherHandler);
}

TEST_F(ProcessLoggingTest, LegacyAndUntaggedEntryPoints)
{
    ::testing::internal::CaptureStdout();
    SafeDeveloperLog::log("legacy", "   ");
    SafeDeveloperLog::log("boom", "Sync /home/bob/x", {.error = std::runtime_error("text")});
    Log::i("untagged");
    Log::w("warned", {.error = LogError::named("Weird(Type)")});
    EXPECT_EQ(capturedLines(), (QStringList{"TRACE  [LegacyDeveloperLog] - legacy",
                                            "ERROR  [Sync <path-redacted>] - boom",
                                            "error_type=std.runtime_error",
                                            "INFO   - untagged",
                                            "WARN   - warned",
                                            "error_type=UnknownError"}));

    // Without an error the legacy entry writes trace lines, hidden above the trace threshold.
    setLevel(AppLogLevel::debug);
    ::testing::internal::CaptureStdout();
    SafeDeveloperLog::log("quiet", "Sync");
    EXPECT_TRUE(capturedLines().isEmpty());
}

}  // namespace
