/*
 * Starts real child processes under a fake clock to check that the opener returns as soon as its
 * command has started, and that the command is detached from the caller. A shell script stands in
 * for the command and writes its streams, process id, session id and arguments to a report file,
 * which the test reads after the start.
 */
#include "core/file/utils/system_opener.h"
#include "core/process/process_errors.h"

#include "fake_clock/drive_task.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

using tolvane::ScopedFakeClock;
using tolvane::SystemOpener;

namespace {

// An "open" command that behaves like a handler that stays: it reports how it was started, then
// keeps running with whatever streams it was given.
class LingeringOpenCommand {
public:
    // The report is written under a temporary name and then renamed, so a reader that sees it sees
    // all of it. The final exec keeps the process id, so the reported id is still the one to kill.
    LingeringOpenCommand()
    {
        QFile file(path());
        file.open(QIODevice::WriteOnly);
        file.write(QStringLiteral("#!/bin/sh\n"
                                  "streams=$(readlink /proc/$$/fd/0 /proc/$$/fd/1 /proc/$$/fd/2)\n"
                                  "{ echo \"$streams\"; echo $$; cut -d' ' -f6 /proc/$$/stat; echo \"$@\"; } > '%1.tmp'\n"
                                  "mv '%1.tmp' '%1'\n"
                                  "exec sleep 30\n")
                       .arg(reportPath())
                       .toUtf8());
        // Linux refuses to execute a file that is still open for writing, so it is closed first.
        file.close();
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    ~LingeringOpenCommand()
    {
        // The id stays 0 until report() has read it, and kill with 0 would signal the test's own
        // process group.
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
        }
    }

    QString path() const { return m_folder.filePath(QStringLiteral("open")); }
    QString reportPath() const { return m_folder.filePath(QStringLiteral("report")); }

    // The report's lines, once the command has written it.
    QStringList report()
    {
        QElapsedTimer waited;
        waited.start();
        while (!QFile::exists(reportPath()) && waited.elapsed() < 5000) {
            // The child runs in real time, which the fake clock doesn't advance.
            tolvane::detail::waitForRealEvents(5);
        }
        QFile file(reportPath());
        if (!file.open(QIODevice::ReadOnly)) {
            return {};
        }
        const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        m_pid = lines.value(3).toInt();
        return lines;
    }

private:
    QTemporaryDir m_folder;
    pid_t m_pid = 0;
};

}  // namespace

TEST(SystemOpener, StartsTheOpenCommandDetachedWithoutWaitingForIt)
{
    LingeringOpenCommand command;
    ScopedFakeClock clock;
    const SystemOpener opener = SystemOpener::desktop(command.path());

    // Answers once started; a runner waiting for the command would time out here in fake time.
    EXPECT_EQ(tolvane::driveTask(clock, opener.runOpenCommand({QStringLiteral("-R"), QStringLiteral("/out/a b.png")})),
              0);
    EXPECT_EQ(clock.nowMs(), 0);

    const QStringList report = command.report();
    ASSERT_GE(report.size(), 6) << report.join('|').toStdString();
    EXPECT_EQ(report.mid(0, 3).join(' ').toStdString(), "/dev/null /dev/null /dev/null");
    EXPECT_EQ(report[4], report[3]) << "leads a session of its own";
    // The request to reveal "/out/a b.png" reaches the command as its folder alone, without -R.
    EXPECT_EQ(report[5], QStringLiteral("/out"));
}

TEST(SystemOpener, FailsOnlyWhenTheCommandCannotStart)
{
    ScopedFakeClock clock;
    // Nothing exists at this path, so the start itself fails.
    const SystemOpener opener = SystemOpener::desktop(QStringLiteral("/nonexistent/xdg-open"));
    EXPECT_THROW(tolvane::driveTask(clock, opener.runOpenCommand({QStringLiteral("/out")})), tolvane::ProcessStartError);
}
