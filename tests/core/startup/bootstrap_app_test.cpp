/*
 * Drives the start-up from bootstrapApp to the running application, with a fake clock and a
 * temporary folder as home. Each start-up test sets BRIVANTA_HOME, hands over a frame and waits
 * for the wanted widget, because part of the work finishes on real events. A good home leads to
 * the splash and, after the clock has moved by 420, to the application. An unusable one leads to a
 * failure page, whose retry starts again. The error filter is tested by itself at the end.
 */
#include "core/file/paths/app_dir.h"
#include "core/persistence/app_preferences.h"
#include "core/persistence/memory_preference_store.h"
#include "core/platform/method_channel_registry.h"
#include "core/startup/entry/bootstrap_app.h"
#include "core/startup/entry/framework_error_filter.h"
#include "core/startup/gate/startup_failure_page.h"
#include "core/theme/theme_data.h"
#include "core/window/window_state_service.h"

#include "fake_clock/fake_clock.h"
#include "shown_widget.h"
#include "testing/shown_language/shown_in_english_check.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tolvane;
using tolvane::testing::shown;

namespace {

class BootstrapAppTest : public ::testing::Test {
protected:
    // The environment variable, AppDir and the preferences belong to the whole process, so without
    // this the next test would begin with the home of the last one. The test's own frame is
    // already destroyed at this point, while the temporary folder still exists.
    void TearDown() override
    {
        qunsetenv("BRIVANTA_HOME");
        AppDir::resetForTesting();
        setAppPreferences(std::make_shared<MemoryPreferenceStore>());
    }
    // The log set-up works on a file queue of its own, so start-up waits for real events.
    void settleUntil(const std::function<bool()>& done)
    {
        // Measured in real time, since the fixture's clock moves only when told to. After 5000 ms
        // the wait ends without reporting anything, so callers check the condition again
        // afterwards.
        QElapsedTimer waited;
        waited.start();
        while (!done() && waited.elapsed() < 5000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
    }

    ScopedFakeClock clock;
    QTemporaryDir home;
    MethodChannelRegistry channels;
};

}  // namespace

TEST_F(BootstrapAppTest, FirstStartShowsTheSplashInADefaultSizedWindow)
{
    qputenv("BRIVANTA_HOME", home.path().toUtf8());
    AppFrame frame(channels);
    bootstrapApp(frame);
    // The window may not exist yet while start-up is running, so the pointer is tested before it
    // is used.
    settleUntil([&frame] { return frame.window && frame.window->isVisible(); });

    ASSERT_NE(frame.window, nullptr);
    EXPECT_TRUE(frame.window->isVisible());
    EXPECT_EQ(frame.window->size(), QSize(1280, 850));
    EXPECT_EQ(frame.window->minimumSize(), QSize(900, 600));
    EXPECT_NE(shown(*frame.window, "startup_splash"), nullptr);
    EXPECT_EQ(QApplication::font().families(), appFontFamilies());
    EXPECT_TRUE(QDir(home.filePath("state/ui/logs")).exists());
    EXPECT_TRUE(QFileInfo::exists(home.filePath("config/ui/logging.json")));

    // The fake clock has to move first, or the splash would stay. The wait after it then lets the
    // real events finish the change to the application.
    clock.advance(420);
    settleUntil([&frame] { return shown(*frame.window, "tolvane_app") != nullptr; });
    EXPECT_NE(shown(*frame.window, "app_shell_placeholder"), nullptr);

    // An error escaping a timer long after start-up is logged and the application goes on.
    Timer late = tolvane::clock().singleShot(60'000, nullptr, [] { throw std::runtime_error("late failure"); });
    // Moving by exactly the timer's delay makes it fire, so the exception is thrown from the
    // timer's callback and not from within bootstrapApp.
    clock.advance(60'000);
    const QString logFile = home.filePath("state/ui/logs/velaro.log");
    // The log is written on a queue of its own, so the file is opened afresh on each try, and a
    // file that cannot be opened yet counts as not logged.
    const auto logged = [&logFile] {
        QFile file(logFile);
        return file.open(QIODevice::ReadOnly)
            && QString::fromUtf8(file.readAll()).contains(QStringLiteral("捕获到未处理的异步错误"));
    };
    settleUntil(logged);
    EXPECT_TRUE(logged());
    EXPECT_TRUE(frame.window->isVisible());
}

TEST_F(BootstrapAppTest, AnUnusableHomeShowsTheFailurePageNamingTheProblem)
{
    // The start-up failure page shows before any table can load: it says everything in both languages.
    test::allowShownData({QStringLiteral("启动准备失败"), QStringLiteral("启动资源加载失败，请重试"), QStringLiteral("重试"),
                          QStringLiteral("必须为绝对路径")});
    // A plain file where the home folder should be: no folder can be made beneath it, so the
    // message has to name a-file/config/ui.
    QFile file(home.filePath("a-file"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const struct {
        QByteArray home;
        QString named;
    } cases[] = {
        {"relative/home", QStringLiteral("BRIVANTA_HOME 必须为绝对路径")},
        {home.filePath("a-file").toUtf8(), QStringLiteral("无法写入文件夹：") + home.filePath("a-file/config/ui")},
    };
    for (const auto& c : cases) {
        // Nothing is reset between the two cases, so each start has to read the variable anew. The
        // frame belongs to one turn of the loop and is gone before the next.
        qputenv("BRIVANTA_HOME", c.home);
        AppFrame frame(channels);
        bootstrapApp(frame);
        settleUntil([&frame] { return frame.window && frame.window->isVisible(); });
        ASSERT_NE(frame.window, nullptr) << c.home.toStdString();
        auto* page = qobject_cast<StartupFailurePage*>(shown(*frame.window, "startup_failure"));
        ASSERT_NE(page, nullptr) << c.home.toStdString();
        ASSERT_NE(page->detailLabel(), nullptr);
        EXPECT_TRUE(page->detailLabel()->text().startsWith(c.named)) << page->detailLabel()->text().toStdString();
        // The text can contain a path from outside, and as plain text it is shown as written, not
        // read as markup.
        EXPECT_EQ(page->detailLabel()->textFormat(), Qt::PlainText);
    }

    // Mended meanwhile: the retry starts up.
    qputenv("BRIVANTA_HOME", "relative/home");
    AppFrame frame(channels);
    bootstrapApp(frame);
    settleUntil([&frame] { return frame.window && frame.window->isVisible(); });
    ASSERT_NE(frame.window, nullptr);
    auto* page = qobject_cast<StartupFailurePage*>(shown(*frame.window, "startup_failure"));
    ASSERT_NE(page, nullptr);
    // Must come before the click: the retry reads the variable again, and with the relative path
    // it would fail once more.
    qputenv("BRIVANTA_HOME", home.path().toUtf8());
    page->retryButton()->click();
    settleUntil([&frame] { return frame.window && shown(*frame.window, "startup_splash") != nullptr; });
    EXPECT_NE(shown(*frame.window, "startup_splash"), nullptr);
    // The start-up runs to its end: nothing is left in flight.
    clock.advance(420);
    settleUntil([&frame] { return shown(*frame.window, "tolvane_app") != nullptr; });
    EXPECT_NE(shown(*frame.window, "tolvane_app"), nullptr);
}

// A window hidden on a desktop without a tray could not be brought back from one: there the close
// button quits through the exit flow; with a tray it hides the window and the app keeps running.
TEST_F(BootstrapAppTest, ClosingTheWindowQuitsWithoutATrayAndHidesWithOne)
{
    qputenv("BRIVANTA_HOME", home.path().toUtf8());
    for (const bool tray : {false, true}) {
        SCOPED_TRACE(tray ? "with a tray" : "without a tray");
        int quits = 0;
        AppFrame frame(channels);
        // Replaces the real quit with a counter, so the test process goes on running.
        frame.quit = [&quits] { ++quits; };
        frame.hasSystemTray = [tray] { return tray; };
        bootstrapApp(frame);
        settleUntil([&frame] { return frame.window && frame.window->isVisible(); });
        ASSERT_NE(frame.window, nullptr);
        clock.advance(420);
        settleUntil([&frame] { return shown(*frame.window, "tolvane_app") != nullptr; });
        ASSERT_NE(shown(*frame.window, "tolvane_app"), nullptr);

        frame.window->close();
        // One of two ends is awaited. Without a tray the counter reaches 1 and the window stays
        // visible, as this quit closes nothing; with a tray the counter stays 0 and the window
        // hides.
        settleUntil([&] { return quits > 0 || !frame.window->isVisible(); });
        EXPECT_EQ(quits, tray ? 0 : 1);
        EXPECT_EQ(frame.window->isVisible(), !tray);
    }
}

TEST_F(BootstrapAppTest, TheHostsShownWindowIsFilledAndKeptThroughARetry)
{
    // The start-up failure page shows before any table can load: it says everything in both languages.
    test::allowShownData({QStringLiteral("启动准备失败"), QStringLiteral("启动资源加载失败，请重试"), QStringLiteral("重试"),
                          QStringLiteral("必须为绝对路径")});
    auto handed = std::make_unique<QWidget>();
    // Kept from before the move, so that the tests below can tell whether the frame still holds
    // the very same window.
    QWidget* window = handed.get();
    window->show();
    qputenv("BRIVANTA_HOME", "relative/home");
    AppFrame frame(channels);
    frame.window = std::move(handed);
    bootstrapApp(frame);
    // If the window was replaced, the old pointer may no longer be valid. The comparison comes
    // first, so the wait ends before the pointer is followed, and the assertion after it stops the
    // test.
    settleUntil([&] { return frame.window.get() != window || shown(*window, "startup_failure") != nullptr; });
    ASSERT_EQ(frame.window.get(), window);
    auto* page = qobject_cast<StartupFailurePage*>(shown(*window, "startup_failure"));
    ASSERT_NE(page, nullptr);

    qputenv("BRIVANTA_HOME", home.path().toUtf8());
    page->retryButton()->click();
    settleUntil([&] { return frame.window.get() != window || shown(*window, "startup_splash") != nullptr; });
    ASSERT_EQ(frame.window.get(), window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_NE(shown(*window, "startup_splash"), nullptr);
    // findChild also finds hidden widgets, so the failure page has to be gone from the window and
    // not just out of sight.
    EXPECT_EQ(window->findChild<QWidget*>(QStringLiteral("startup_failure")), nullptr);
    clock.advance(420);
    settleUntil([&] { return shown(*window, "tolvane_app") != nullptr; });
    EXPECT_NE(shown(*window, "tolvane_app"), nullptr);
}

TEST_F(BootstrapAppTest, AScreenReaderAskingAScrollAreaForAChildItDoesNotHaveGetsNone)
{
    test::allowShownData({QStringLiteral("启动准备失败"), QStringLiteral("启动资源加载失败，请重试"), QStringLiteral("重试"),
                          QStringLiteral("必须为绝对路径")});
    qputenv("BRIVANTA_HOME", "relative/home");
    AppFrame frame(channels);
    bootstrapApp(frame);
    settleUntil([&frame] { return frame.window && shown(*frame.window, "startup_failure") != nullptr; });
    ASSERT_NE(frame.window, nullptr);
    auto* page = qobject_cast<StartupFailurePage*>(shown(*frame.window, "startup_failure"));
    ASSERT_NE(page, nullptr);
    auto* area = page->findChild<QAbstractScrollArea*>();
    ASSERT_NE(area, nullptr);
    // A reader's number from before a scroll bar hid, and one it never had.
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(area);
    ASSERT_NE(spoken, nullptr);
    // Valid numbers run from 0 to childCount() - 1, so the count itself is the first one past the
    // end, and -1 lies before the start.
    for (const int index : {spoken->childCount(), -1}) {
        EXPECT_EQ(spoken->child(index), nullptr) << index;
    }
}

TEST(FrameworkErrorFilter, DropsOnlyTheKnownHarmlessReport)
{
    EXPECT_TRUE(isIgnoredFrameworkError(
        QStringLiteral("A KeyDownEvent is dispatched, but the state shows that the key is down")));
    EXPECT_FALSE(isIgnoredFrameworkError(QStringLiteral("RenderFlex overflowed")));
    // The two functions answer in opposite senses: false here means the report was dropped. This
    // text lacks the leading "A" and ends differently from the one above, so the match must be on
    // a shared part and not on the whole sentence.
    EXPECT_FALSE(reportFrameworkError(std::make_exception_ptr(
        std::runtime_error("KeyDownEvent is dispatched, but the state shows it"))));
    EXPECT_TRUE(reportFrameworkError(std::make_exception_ptr(std::runtime_error("layout failed"))));
}
