#include "core/startup/progress/startup_progress_panel.h"

#include "fake_clock/fake_clock.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

StartupProgress running(qint64 sequence, qint64 elapsedMs)
{
    StartupProgress progress;
    progress.operationId = QStringLiteral("op");
    progress.sequence = sequence;
    progress.step = StartupStep::storage;
    progress.elapsed = std::chrono::milliseconds(elapsedMs);
    return progress;
}

class StartupProgressPanelTest : public ::testing::Test {
protected:
    QLabel* label(const char* key) const { return panel->findChild<QLabel*>(QLatin1String(key)); }
    QStringList texts(const char* key) const
    {
        QStringList out;
        for (QLabel* l : panel->findChildren<QLabel*>(QLatin1String(key))) {
            out.append(l->text());
        }
        return out;
    }

    ScopedFakeClock clock;
    std::unique_ptr<StartupProgressPanel> panel;
};

TEST_F(StartupProgressPanelTest, ElapsedTicksBetweenReportsAndRestartsOnANewOne)
{
    panel = std::make_unique<StartupProgressPanel>(running(1, 8000), false);
    panel->show();
    EXPECT_EQ(panel->objectName(), QStringLiteral("startup_progress"));
    EXPECT_EQ(panel->shownElapsedSeconds(), 8);
    EXPECT_TRUE(label("startup_progress_elapsed")->text().contains(QLatin1String("8")));
    EXPECT_EQ(label("startup_progress_taking_longer"), nullptr);
    clock.advance(1000);
    EXPECT_EQ(panel->shownElapsedSeconds(), 9);
    clock.advance(1000);
    EXPECT_EQ(panel->shownElapsedSeconds(), 10);
    EXPECT_NE(label("startup_progress_taking_longer"), nullptr);

    panel->setProgress(running(2, 9500), false);
    EXPECT_EQ(panel->shownElapsedSeconds(), 9);
    clock.advance(999);
    EXPECT_EQ(panel->shownElapsedSeconds(), 9);
    clock.advance(1);
    EXPECT_EQ(panel->shownElapsedSeconds(), 10);

    // The same report again changes nothing: the count goes on.
    panel->setProgress(running(2, 9500), false);
    EXPECT_EQ(panel->shownElapsedSeconds(), 10);
}

TEST_F(StartupProgressPanelTest, ShowsLastThreeCompletedStepsOldestFirstAndActiveSteps)
{
    StartupProgress progress = running(1, 0);
    progress.completedSteps = {StartupStep::deviceIdentity, StartupStep::authenticating,
                               StartupStep::savingIdentity, StartupStep::userDatabase,
                               StartupStep::taskDatabase};
    progress.activeSteps = {StartupStep::plugins, StartupStep::ai};
    panel = std::make_unique<StartupProgressPanel>(progress, false);
    EXPECT_EQ(texts("startup_progress_completed"),
              (QStringList{QStringLiteral("startup_progress.savingIdentity"),
                           QStringLiteral("startup_progress.userDatabase"),
                           QStringLiteral("startup_progress.taskDatabase")}));
    EXPECT_EQ(texts("startup_progress_active").size(), 2);
    EXPECT_EQ(label("startup_progress_step")->text(), QStringLiteral("startup_progress.storage"));
}

TEST_F(StartupProgressPanelTest, FailedFlagStopsTheTimerAndShowsTheFailedLook)
{
    StartupProgress progress = running(1, 12000);
    progress.activeSteps = {StartupStep::plugins};
    panel = std::make_unique<StartupProgressPanel>(progress, true);
    EXPECT_FALSE(panel->isTicking());
    EXPECT_TRUE(panel->hasFailedLook());
    EXPECT_NE(label("startup_progress_failed"), nullptr);
    EXPECT_EQ(label("startup_progress_taking_longer"), nullptr);
    EXPECT_TRUE(texts("startup_progress_active").isEmpty());
    clock.advance(5000);
    EXPECT_EQ(panel->shownElapsedSeconds(), 12);

    panel->setProgress(progress, false);  // the flag changed: ticking again
    EXPECT_TRUE(panel->isTicking());
    clock.advance(1000);
    EXPECT_EQ(panel->shownElapsedSeconds(), 13);
}

TEST_F(StartupProgressPanelTest, TicksStopWhenThePanelGoes)
{
    panel = std::make_unique<StartupProgressPanel>(running(1, 0), false);
    panel->show();
    EXPECT_TRUE(panel->isRedrawing());
    panel.reset();
    EXPECT_EQ(clock.pendingTimerCount(), 0);
}

// A panel left behind on a hidden page (the login page's, once signed in) must not wake the app
// every second, yet shows the right count when it comes back.
TEST_F(StartupProgressPanelTest, AHiddenPanelCountsWithoutATimerAndShowsTheCountWhenShownAgain)
{
    panel = std::make_unique<StartupProgressPanel>(running(1, 4000), false);
    panel->show();
    clock.advance(1500);
    EXPECT_TRUE(label("startup_progress_elapsed")->text().contains(QLatin1String("5")));

    panel->hide();
    EXPECT_TRUE(panel->isTicking());
    EXPECT_FALSE(panel->isRedrawing());
    EXPECT_EQ(clock.pendingTimerCount(), 0);
    clock.advance(7000);
    EXPECT_EQ(panel->shownElapsedSeconds(), 12);

    panel->show();
    EXPECT_TRUE(label("startup_progress_elapsed")->text().contains(QLatin1String("12")));
    EXPECT_NE(label("startup_progress_taking_longer"), nullptr);
    // Redraws keep to the count's own seconds: the next one at 13 s, half a tick from now.
    clock.advance(499);
    EXPECT_TRUE(label("startup_progress_elapsed")->text().contains(QLatin1String("12")));
    clock.advance(1);
    EXPECT_TRUE(label("startup_progress_elapsed")->text().contains(QLatin1String("13")));
}

}  // namespace
}  // namespace tolvane
