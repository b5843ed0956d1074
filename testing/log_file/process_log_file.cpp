/*
 * Points the process-wide log service at a temporary folder and reads back what it wrote. The
 * constructor sets the folder and then the default config, lines() waits for the output to go idle
 * before reading, and the destructor turns file logging off.
 */
#include "log_file/process_log_file.h"

#include "core/log/app_log_service.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace tolvane::test {

namespace {

QString logFolder(const QTemporaryDir& dir)
{
    return dir.filePath(QStringLiteral("logs"));
}

}  // namespace

ProcessLogFile::ProcessLogFile()
{
    AppLogService& service = AppLogService::instance();
    QCoro::waitFor(service.initializeDirectory(logFolder(dir_), dir_.filePath(QStringLiteral("config"))));
    QCoro::waitFor(service.updateConfig(AppLogConfig{}));
}

ProcessLogFile::~ProcessLogFile()
{
    // The folder goes with this object: later lines must not try to reach it.
    AppLogService& service = AppLogService::instance();
    QCoro::waitFor(service.updateConfig(AppLogConfig{}.copyWith({.fileLoggingEnabled = false})));
    // Lines already queued are finished while the folder still exists.
    service.output().waitForIdle();
}

QStringList ProcessLogFile::lines()
{
    AppLogService::instance().output().waitForIdle();
    // Drops the leading date, time and two spaces, so tests compare only the rest of the line.
    static const QRegularExpression stamp(
        QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3}  "));
    QFile file(QDir(logFolder(dir_)).filePath(QStringLiteral("velaro.log")));
    if (!file.open(QIODevice::ReadOnly)) {
        // A log file that cannot be opened reads as no lines.
        return {};
    }
    QStringList result;
    for (QString line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        result.append(line.remove(stamp));
    }
    return result;
}

QStringList ProcessLogFile::linesWith(const QString& text)
{
    // Matches a case-sensitive substring.
    return lines().filter(text);
}

}  // namespace tolvane::test
