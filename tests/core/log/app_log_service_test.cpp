#include "core/log/app_log_service.h"
#include "core/log/tagged_logger.h"
#include "core/persistence/memory_preference_store.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "qt_printers.h"

#include <mutex>
#include <thread>
#include <vector>

using namespace tolvane;

namespace {

const QDateTime kClockNow(QDate(2026, 6, 1), QTime(12, 0, 0, 5));

// A service with its own preferences, console and clock, over a temporary state folder.
class AppLogServiceTest : public ::testing::Test {
protected:
    AppLogServiceTest()
        : service_(AppLogServiceOptions{
              .preferences = [this]() -> PreferenceStore& { return preferences_; },
              .output = {.console = [this](const QString& line) { capture(line); },
                         .now = [] { return kClockNow; },
                         .deleteRetryDelay = std::chrono::milliseconds(0)}})
    {
    }

    ~AppLogServiceTest() override { service_.output().waitForIdle(); }

    void capture(const QString& line)
    {
        const std::lock_guard lock(mutex_);
        console_.append(line);
    }

    QStringList console()
    {
        service_.output().waitForIdle();
        const std::lock_guard lock(mutex_);
        return std::exchange(console_, {});
    }

    bool initialize()
    {
        return QCoro::waitFor(service_.initializeDirectory(logFolder(), configFolder()));
    }

    QString logFolder() const { return dir_.filePath("state/ui/logs"); }
    QString configFolder() const { return dir_.filePath("config/ui"); }

    QByteArray logFile()
    {
        service_.output().waitForIdle();
        QFile file(QDir(logFolder()).filePath("velaro.log"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir dir_;
    MemoryPreferenceStore preferences_;
    std::mutex mutex_;
    QStringList console_;
    AppLogService service_;
    TaggedLogger logger_{"Test", service_};
};

TEST_F(AppLogServiceTest, InitialisesFromThePreferencesAndWritesPlainLines)
{
    preferences_.setInt("logging.retained_files", 3);
    preferences_.setString("logging.level", "debug");
    ASSERT_TRUE(initialize());

    EXPECT_EQ(service_.config(), AppLogConfig{}.copyWith({.level = AppLogLevel::debug, .retainedFiles = 3}));
    QFile portable(QDir(configFolder()).filePath("logging.json"));
    ASSERT_TRUE(portable.open(QIODevice::ReadOnly));
    EXPECT_EQ(portable.readAll(),
              R"({"enabled":true,"level":"debug","maxFileSizeMb":10,"retainedFiles":3,"retentionDays":14})");

    logger_.d("token password=x", QStringLiteral("trace"));
    const QStringList echoed = console();
    ASSERT_EQ(echoed.size(), 2);
    EXPECT_TRUE(echoed[0].startsWith("\x1b[38;5;246m2026-06-01 12:00:00.005"));  // coloured on the console
    EXPECT_EQ(logFile(), "2026-06-01 12:00:00.005  DEBUG  [Test] - token password=<redacted>\n"
                         "stack_trace=available\n");
}

TEST_F(AppLogServiceTest, TheThresholdAppliesAtOnceToConsoleAndFile)
{
    ASSERT_TRUE(initialize());
    ASSERT_TRUE(QCoro::waitFor(service_.updateConfig(service_.config().copyWith({.level = AppLogLevel::warning}))));
    EXPECT_EQ(preferences_.getString("logging.level"), QString("warning"));

    logger_.i("hidden");
    EXPECT_TRUE(console().isEmpty());
    EXPECT_EQ(logFile(), "");
    logger_.w("shown");
    EXPECT_EQ(console().size(), 1);
    EXPECT_TRUE(logFile().endsWith("WARN   [Test] - shown\n"));
}

TEST_F(AppLogServiceTest, WithFileLoggingOffLinesReachOnlyTheConsole)
{
    ASSERT_TRUE(initialize());
    logger_.i("before");
    EXPECT_EQ(console().size(), 1);  // the append has run
    ASSERT_TRUE(QCoro::waitFor(service_.updateConfig(service_.config().copyWith({.fileLoggingEnabled = false}))));
    logger_.i("after");
    EXPECT_EQ(console().size(), 1);
    EXPECT_TRUE(logFile().endsWith("before\n"));

    const auto snapshot = QCoro::waitFor(service_.snapshot());
    ASSERT_TRUE(snapshot);
    EXPECT_EQ(snapshot->fileCount, 1);
    EXPECT_TRUE(snapshot->preview.startsWith("=== velaro.log ===\n"));
}

TEST_F(AppLogServiceTest, AnUnwritableLogFolderKeepsTheConsoleOnly)
{
    QFile blocker(dir_.filePath("state"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));  // a file where the folders should be
    blocker.close();

    EXPECT_FALSE(initialize());
    logger_.e("still logged");
    const QStringList echoed = console();
    ASSERT_EQ(echoed.size(), 2);
    EXPECT_EQ(echoed[0], "file_log_error=LogFolderNotWritable");
    EXPECT_TRUE(echoed[1].endsWith("still logged"));
    EXPECT_EQ(service_.output().directory(), std::nullopt);
}

TEST_F(AppLogServiceTest, AFailingFileStepIsReportedAndLaterStepsRun)
{
    ASSERT_TRUE(initialize());
    ASSERT_TRUE(QDir(logFolder()).mkdir("velaro.log"));  // appends cannot open it
    logger_.i("lost from the file");
    EXPECT_EQ(console().last(), "file_log_error=LogFileError");

    ASSERT_TRUE(QDir(logFolder()).rmdir("velaro.log"));
    logger_.i("written");
    EXPECT_TRUE(logFile().endsWith("written\n"));
}

TEST_F(AppLogServiceTest, LinesFromManyThreadsStayWholeAndInOrderPerThread)
{
    ASSERT_TRUE(initialize());
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([this, t] {
            for (int i = 0; i < 200; ++i) {
                logger_.i(QStringLiteral("thread %1 line %2").arg(t).arg(i));
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    const QStringList lines = QString::fromUtf8(logFile()).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 800);
    int next[4] = {0, 0, 0, 0};
    for (const QString& line : lines) {
        const QStringList words = line.section(" - ", 1).split(' ');
        ASSERT_EQ(words.size(), 4) << line.toStdString();
        const int t = words[1].toInt();
        EXPECT_EQ(words[3].toInt(), next[t]++) << line.toStdString();
    }
}

TEST_F(AppLogServiceTest, BeforeInitialisationNothingTouchesTheDisk)
{
    EXPECT_EQ(QCoro::waitFor(service_.snapshot()), AppLogSnapshot{});
    ASSERT_TRUE(QCoro::waitFor(service_.updateConfig(AppLogConfig{}.copyWith({.retentionDays = 2}))));
    EXPECT_EQ(preferences_.getInt("logging.retention_days"), 2);
    EXPECT_EQ(service_.config().retentionDays, 2);
    logger_.i("console only");
    EXPECT_EQ(console().size(), 1);
    EXPECT_TRUE(QDir(dir_.path()).isEmpty());
}

TEST_F(AppLogServiceTest, StartUpPrunesStaleFilesAndClearEmptiesTheFolder)
{
    ASSERT_TRUE(QDir().mkpath(logFolder()));
    for (const char* name : {"velaro.log", "velaro.6.log", "node_agent.log"}) {
        QFile file(QDir(logFolder()).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x\n");
        file.flush();
        file.setFileTime(kClockNow.addDays(-20), QFileDevice::FileModificationTime);
    }
    ASSERT_TRUE(initialize());
    EXPECT_EQ(QDir(logFolder()).entryList(QDir::Files), QStringList{"node_agent.log"});

    logger_.i("new");
    QCoro::waitFor(service_.clear());
    EXPECT_TRUE(QDir(logFolder()).entryList(QDir::Files).isEmpty());
}

}  // namespace
