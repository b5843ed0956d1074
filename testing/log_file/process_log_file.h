#pragma once

// Points the process-wide log (AppLogService::instance()) at a temporary folder for one test and
// reads back what reached the file, so a test sees what a user's log file would hold:
//
//   ProcessLogFile log;
//   service.doSomethingThatFails();
//   EXPECT_EQ(log.lines(), QStringList{"WARN   [gRPC] - ...", "error_type=..."});
//
// The level is the default one (info): a line written below it is not in the file.

#include <QStringList>
#include <QTemporaryDir>

namespace tolvane::test {

class ProcessLogFile {
public:
    ProcessLogFile();
    ~ProcessLogFile();

    ProcessLogFile(const ProcessLogFile&) = delete;
    ProcessLogFile& operator=(const ProcessLogFile&) = delete;

    // Every line of the file once queued writes are done, without its time stamp.
    QStringList lines();
    // The lines that contain `text`.
    QStringList linesWith(const QString& text);

private:
    QTemporaryDir dir_;
};

}  // namespace tolvane::test
