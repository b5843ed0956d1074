// The install run as the dialog reads it: the log entries of each event, the progress, and how a
// run ends for each shape of stream (completion, failure midway, closing without a completion,
// events after the completion), with the completion action run exactly once.

#include "tests/features/environment/environment_agent.h"

#include "core/theme/app_theme.h"
#include "core/theme/theme_host.h"
#include "features/environment/software/presentation/software_install_progress.h"
#include "features/environment/software/presentation/software_install_progress_dialog.h"
#include "testing/fake_node_agent/pump_until.h"

#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

namespace env = brivanta::facade::environment;
using test::pumpUntil;

// Index and total default to 0, which the progress tests use for events without step numbers.
// Message, success flag, step and result stay unset, so each test fills in just what it checks.
env::SoftwareInstallEvent event(env::SoftwareInstallEventType type, int index = 0, int total = 0)
{
    env::SoftwareInstallEvent e;
    e.set_type(type);
    e.set_step_index(index);
    e.set_total_steps(total);
    return e;
}

// logEntriesFor is called on the class with the event alone, so these cases need no progress
// object and do not depend on each other's order.
TEST(SoftwareInstallProgress, LogEntriesOfEachEvent)
{
    env::SoftwareInstallEvent started = event(env::SOFTWARE_INSTALL_EVENT_TYPE_STARTED);
    started.set_message("开始");
    EXPECT_EQ(SoftwareInstallProgress::logEntriesFor(started), QStringList{QStringLiteral("START: 开始")});

    // Index 1 and total 3 become the "[1/3] " prefix of the title. Command and arguments go into a
    // second entry, joined by single spaces and indented by two, the form the dialog test later
    // looks for in the log widget.
    env::SoftwareInstallEvent step = event(env::SOFTWARE_INSTALL_EVENT_TYPE_STEP_STARTED, 1, 3);
    step.mutable_step()->set_title("装 x");
    step.mutable_step()->set_command("npm");
    for (const char* arg : {"install", "-g", "x"}) {
        step.mutable_step()->add_args(arg);
    }
    EXPECT_EQ(SoftwareInstallProgress::logEntriesFor(step),
        (QStringList{QStringLiteral("[1/3] 装 x"), QStringLiteral("  npm install -g x")}));

    env::SoftwareInstallEvent ok = event(env::SOFTWARE_INSTALL_EVENT_TYPE_STEP_SUCCEEDED);
    ok.mutable_result()->set_message("done");
    EXPECT_EQ(SoftwareInstallProgress::logEntriesFor(ok), QStringList{QStringLiteral("OK: done")});
    // The same event is reused with output added. The message stays first and the output follows
    // as one entry, its inner newline kept instead of being split into two entries.
    ok.mutable_result()->set_stdout("line1\nline2");
    EXPECT_EQ(SoftwareInstallProgress::logEntriesFor(ok), (QStringList{QStringLiteral("OK: done"), QStringLiteral("line1\nline2")}));

    // A failed step takes its text from the event's own error_message, since the result's message
    // is unset here. The error output follows as a second entry.
    env::SoftwareInstallEvent failed = event(env::SOFTWARE_INSTALL_EVENT_TYPE_STEP_FAILED);
    failed.set_error_message("boom");
    failed.mutable_result()->set_stderr("E: no");
    EXPECT_EQ(SoftwareInstallProgress::logEntriesFor(failed), (QStringList{QStringLiteral("FAILED: boom"), QStringLiteral("E: no")}));

    // A protobuf bool reads false until it is set, so a completion that says nothing about success
    // is logged as one with an error.
    env::SoftwareInstallEvent done = event(env::SOFTWARE_INSTALL_EVENT_TYPE_COMPLETED);
    EXPECT_EQ(SoftwareInstallProgress::logEntriesFor(done), QStringList{QStringLiteral("COMPLETED WITH ERROR")});
    done.set_success(true);
    EXPECT_EQ(SoftwareInstallProgress::logEntriesFor(done), QStringList{QStringLiteral("COMPLETED")});
}

TEST(SoftwareInstallProgress, ProgressMovesOnlyOnStepsAndFillsOnCompletion)
{
    SoftwareInstallProgress progress;
    EXPECT_FALSE(progress.fraction()) << "indeterminate before any step count";
    // apply() returns true just when the event ends the run, so a step start returns false. Step 1
    // of 4 gives 1/4 = 0.25.
    EXPECT_FALSE(progress.apply(event(env::SOFTWARE_INSTALL_EVENT_TYPE_STEP_STARTED, 1, 4)));
    EXPECT_EQ(progress.fraction(), 0.25);
    // Taking over index 0 from this event would move the bar back to 0/4 in the middle of a run.
    EXPECT_FALSE(progress.apply(event(env::SOFTWARE_INSTALL_EVENT_TYPE_STEP_SUCCEEDED, 0, 4)));
    EXPECT_EQ(progress.currentStep(), 1) << "step index 0 leaves the progress";
    env::SoftwareInstallEvent done = event(env::SOFTWARE_INSTALL_EVENT_TYPE_COMPLETED, 0, 4);
    done.set_message("全部完成");
    // A full bar says that the run is over, not that it worked: the fraction reaches 1.0 with
    // success() still false. The completion's own message becomes the status text.
    done.set_success(false);
    EXPECT_TRUE(progress.apply(done));
    EXPECT_EQ(progress.fraction(), 1.0);
    EXPECT_TRUE(progress.finished());
    EXPECT_FALSE(progress.success());
    EXPECT_EQ(progress.statusMessage(), QStringLiteral("全部完成"));

    // With a total of 0 there is nothing to divide by, so the fraction stays unset through the
    // step and even through the completion that fills the bar above.
    SoftwareInstallProgress countless;
    countless.apply(event(env::SOFTWARE_INSTALL_EVENT_TYPE_STEP_STARTED, 1, 0));
    countless.apply(event(env::SOFTWARE_INSTALL_EVENT_TYPE_COMPLETED, 0, 0));
    EXPECT_FALSE(countless.fraction()) << "without a step count the bar stays indeterminate";
}

// The first end counts, and what follows it is ignored, but for a stream failure after the
// completion event: that ends the run again, as failed. A failure is final.
TEST(SoftwareInstallProgress, TheFirstEndCountsButAFailureAfterTheCompletionEndsItAgainAsFailed)
{
    SoftwareInstallProgress completed;
    env::SoftwareInstallEvent done = event(env::SOFTWARE_INSTALL_EVENT_TYPE_COMPLETED, 0, 1);
    done.set_success(true);
    EXPECT_TRUE(completed.apply(done));
    // The stream closing after a completion is the normal case. It returns false so that the
    // caller is not told of a second end.
    EXPECT_FALSE(completed.endOfStream());
    // A late step neither ends the run again nor adds a log line, which the single "COMPLETED"
    // entry below confirms.
    EXPECT_FALSE(completed.apply(event(env::SOFTWARE_INSTALL_EVENT_TYPE_STEP_STARTED, 1, 1)));
    EXPECT_TRUE(completed.success());
    EXPECT_EQ(completed.logLines(), QStringList{QStringLiteral("COMPLETED")});
    // True here means that the caller has to be told again. The success flag and the status are
    // replaced, but the log is only appended to, so "COMPLETED" stays in front of "ERROR: late".
    EXPECT_TRUE(completed.fail(QStringLiteral("late")));
    EXPECT_FALSE(completed.success());
    EXPECT_EQ(completed.statusMessage(), QStringLiteral("安装失败"));
    EXPECT_EQ(completed.logLines(), (QStringList{QStringLiteral("COMPLETED"), QStringLiteral("ERROR: late")}));
    // After a failure neither a second failure nor the end of the stream changes anything, and the
    // log stays at two entries.
    EXPECT_FALSE(completed.fail(QStringLiteral("later still")));
    EXPECT_FALSE(completed.endOfStream());
    EXPECT_EQ(completed.logLines().size(), 2);

    // With only a start event seen, the closing of the stream is itself the end of the run, so
    // endOfStream() returns true here, unlike after a completion.
    SoftwareInstallProgress cut;
    cut.apply(event(env::SOFTWARE_INSTALL_EVENT_TYPE_STARTED));
    EXPECT_TRUE(cut.endOfStream());
    EXPECT_FALSE(cut.success()) << "a stream closed without its completion is an interrupted install";
    EXPECT_EQ(cut.statusMessage(), QStringLiteral("安装失败"));

    // A failure may arrive before any event. The stream end that follows it is not counted as
    // another end.
    SoftwareInstallProgress broken;
    EXPECT_TRUE(broken.fail(QStringLiteral("连接中断")));
    EXPECT_EQ(broken.logLines().last(), QStringLiteral("ERROR: 连接中断"));
    EXPECT_FALSE(broken.endOfStream());
}

// The dialog over the fake's install stream.
class InstallDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        host = std::make_unique<ThemeHost>(&window, AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
        window.resize(1000, 760);
        window.show();
    }
    // Finished does not mean that the stream is over: a script may still hold events after its
    // completion, and a test that needs those waits for streamEnded() as well. The returned dialog
    // is a child of the window, so callers do not delete it.
    SoftwareInstallProgressDialog* run(test::InstallScript script)
    {
        // The script is queued before the dialog exists, so that the fake has its answer ready
        // when the install call arrives.
        agent.sample.software.installSoftware.push(std::move(script));
        env::SoftwareRegistryEndpoint mirror;
        mirror.set_type(env::SOFTWARE_REGISTRY_TYPE_NPM);
        mirror.set_url("https://mirror.test");
        auto* dialog = new SoftwareInstallProgressDialog(&window, agent.services.software, {QStringLiteral("nodejs")},
            confirmed, {mirror}, [this] { ++completions; });
        dialog->show();
        // EXPECT is needed because gtest's ASSERT macros return without a value and do not compile
        // in a function that returns a pointer. A timeout is recorded and the test goes on.
        EXPECT_TRUE(pumpUntil([&] { return dialog->progress().finished(); }));
        return dialog;
    }
    // Finished, and the caller told so `ends` times (twice: a failure after the completion).
    void expectFinished(SoftwareInstallProgressDialog* dialog, bool success, int ends = 1)
    {
        EXPECT_EQ(dialog->progress().success(), success);
        EXPECT_EQ(completions, ends);
        auto* close = dialog->findChild<QPushButton*>(QStringLiteral("environment_install_close"));
        // This leaves only the helper, not the test that called it, but it keeps the next line
        // from using a null pointer.
        ASSERT_NE(close, nullptr);
        EXPECT_TRUE(close->isEnabled());
    }

    // Declared before the window and so destroyed after it, because the dialogs are children of
    // the window and were given this agent's software service.
    test::EnvironmentAgent agent;
    QWidget window;
    std::unique_ptr<ThemeHost> host;
    // Stands for the plan the user agreed to. It is read when run() is called, so a test that
    // wants a mismatch must replace it first.
    SoftwareInstallSteps confirmed{test::InstallScripts::installedStep()};
    int completions = 0;
};

TEST_F(InstallDialog, ACompletedRunSucceedsAndSendsTheIdsAndOverrides)
{
    auto* dialog = run(test::InstallScripts::completed(true));
    expectFinished(dialog, true);
    EXPECT_EQ(dialog->progress().statusMessage(), QStringLiteral("安装完成"));
    const auto requests = agent.sample.software.installRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].component_ids(0), "nodejs");
    ASSERT_EQ(requests[0].registry_overrides_size(), 1);
    EXPECT_EQ(requests[0].registry_overrides(0).url(), "https://mirror.test");
    const auto calls = agent.server.callsTo("/brivanta.facade.environment.SoftwareEnvironmentService/InstallSoftware");
    ASSERT_EQ(calls.size(), 1u);
    // The deadline has to be present before the next line dereferences it.
    ASSERT_TRUE(calls[0].deadline);
    // The time left is measured after the run, so the run's own duration is already taken off: a
    // deadline set 600 seconds ahead would pass as long as less than ten seconds went by.
    EXPECT_GT(*calls[0].deadline - std::chrono::system_clock::now(), std::chrono::seconds(590));
    const QString log = dialog->findChild<QPlainTextEdit*>(QStringLiteral("environment_install_log"))->toPlainText();
    EXPECT_TRUE(log.contains(QStringLiteral("  apt-get install -y nodejs"))) << log.toStdString();
    // The end of the text is compared because "COMPLETED WITH ERROR" contains the same word but
    // does not end with it.
    EXPECT_TRUE(log.endsWith(QStringLiteral("COMPLETED")));
}

TEST_F(InstallDialog, AFailureMidwayIsAFailedInstallWithThePublicMessage)
{
    // The status text is a marker: the whole joined log is searched for it below, not just the
    // error line.
    auto* dialog = run(test::InstallScripts::failMidway(grpc::Status(grpc::StatusCode::UNAVAILABLE, "socket closed raw")));
    expectFinished(dialog, false);
    EXPECT_EQ(dialog->progress().statusMessage(), QStringLiteral("安装失败"));
    EXPECT_TRUE(dialog->progress().logLines().last().startsWith(QStringLiteral("ERROR: ")));
    EXPECT_FALSE(dialog->progress().logLines().join(QLatin1Char('\n')).contains(QStringLiteral("socket closed raw")));
}

TEST_F(InstallDialog, AStreamThatClosesWithoutItsCompletionIsAnInterruptedInstall)
{
    auto* dialog = run(test::InstallScripts::endWithoutCompletion());
    expectFinished(dialog, false);
    EXPECT_EQ(dialog->progress().statusMessage(), QStringLiteral("安装失败"));
}

TEST_F(InstallDialog, EventsAfterTheCompletionAreIgnoredAndAFailureAfterItEndsTheRunAsFailed)
{
    auto* dialog = run(test::InstallScripts::eventsAfterCompletion(grpc::Status(grpc::StatusCode::INTERNAL, "late")));
    // run() comes back at the completion, when the late failure may still be on its way. Without
    // this wait the end count could still be 1 and the log could still end in "COMPLETED".
    ASSERT_TRUE(pumpUntil([&] { return dialog->streamEnded(); })) << "the late event and failure were delivered";
    expectFinished(dialog, false, 2);
    EXPECT_EQ(dialog->progress().statusMessage(), QStringLiteral("安装失败"));
    const QStringList& log = dialog->progress().logLines();
    ASSERT_GE(log.size(), 2);
    EXPECT_EQ(log.at(log.size() - 2), QStringLiteral("COMPLETED")) << "the event after the completion is not logged";
    EXPECT_TRUE(log.last().startsWith(QStringLiteral("ERROR: ")));
    EXPECT_FALSE(log.last().contains(QStringLiteral("late"))) << "the transport's own text stays out";
}

TEST_F(InstallDialog, AStepOutsideTheConfirmedPlanStopsTheRun)
{
    // The user confirmed other commands than those the node agent starts.
    env::SoftwareInstallStep other = test::InstallScripts::installedStep();
    // The arguments are install, -y and the package, so index 2 changes the package name and
    // leaves the command itself the same.
    other.set_args(2, "nodejs-legacy");
    confirmed = {other};
    auto* dialog = run(test::InstallScripts::completed(true, 2));
    expectFinished(dialog, false);
    // There is no extra wait here: by the time the run counts as finished, the dialog has also
    // ended the stream.
    EXPECT_TRUE(dialog->streamEnded());
    EXPECT_EQ(dialog->progress().statusMessage(), QStringLiteral("安装失败"));
    EXPECT_EQ(dialog->progress().logLines().last(), QStringLiteral("ERROR: 此步骤不在已确认的安装计划中，安装已停止"));
    const QString log = dialog->progress().logLines().join(QLatin1Char('\n'));
    // The script would have succeeded, so a step result or completion in the log would mean that
    // events were still taken after the refused step.
    EXPECT_FALSE(log.contains(QStringLiteral("OK: "))) << log.toStdString();
    EXPECT_FALSE(log.contains(QStringLiteral("COMPLETED"))) << log.toStdString();
}

} // namespace
} // namespace tolvane
