// A tool page's run: each way it can end (a result, a failure, a throw, a call whose owner went, a
// cancel at each step) reaches exactly one end, a failure always with a reason to show, and tells
// the page once, and a page that goes at any step is never
// called again. The page's callbacks write into the page itself, so a late call is a use after
// free that AddressSanitizer names; they also count outside it, where every build sees them.

#include "core/tool_run/tool_run.h"

#include "tests/core/tool_run/held_step.h"

#include "core/async/owner_gone.h"
#include "core/services/public_error_message.h"

#include "testing/fake_node_agent/pump_until.h"

#include <QCoro/QCoroFuture>
#include <QDir>
#include <QFile>
#include <QPromise>
#include <QTemporaryDir>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace tolvane {
namespace {

using test::pumpUntil;

using Gate = test::HeldStep;

// What the page's callbacks did, kept outside the page.
struct Calls {
    // `chosen` counts calls of the job's `onChosen`, `works` counts entries into its work, and
    // `ends` counts calls of `onEnd`. The struct is held through a shared_ptr, so it can still be
    // read once the page is destroyed.
    int chosen = 0;
    int works = 0;
    int ends = 0;
    std::optional<ToolRunPhase> endPhase;
    std::optional<QString> endResult;
};

// `none` leaves the job without a `chooseOutput` step at all, which is different from `declines`,
// where the step runs and returns no value. `waits` suspends on the gate so a test can act while
// the choice is pending.
enum class Choice { none, answers, declines, waits };
// The three kinds of throw are kept apart because each reaches the run as a different exception:
// one with a `what()` text, one that is no std::exception, and `OwnerGone` thrown while the page
// itself still lives.
enum class Work { returns, returnsFailure, returnsBlankFailure, throwsStd, throwsOther, throwsOwnerGone, waitsThenReturns };

// The defaults describe the shortest run: no choice, no claimed name, no cancel on offer, and work
// that returns at once. A case therefore names only the fields in which it differs.
struct Script {
    Choice choice = Choice::none;
    Work work = Work::returns;
    ToolRunCancel cancel = ToolRunCancel::none;
    QString wantedOutput;  // empty: no name claimed
};

// Stands in for a real tool page: it owns a run and turns a `Script` into the job that run asks
// for. Its callbacks capture `this`, while the steps that can outlast it hold shared pointers
// instead.
class ScriptedPage : public QObject {
public:
    ScriptedPage(Script script, std::shared_ptr<Calls> calls, std::shared_ptr<Gate> gate)
        : script_(std::move(script)), calls_(std::move(calls)), gate_(std::move(gate))
    {
        // The page is passed as parent, so destroying the page deletes the run too. QObject
        // deletes children in its base destructor, after `folder`, `lastEnd` and the shared
        // pointers of this class are already gone, so a callback made from there would touch dead
        // members.
        run = new ToolRun<QString>(
            {.texts = {.start = QStringLiteral("Start"), .noFreeName = QStringLiteral("no free name")},
             .cancel = script_.cancel,
             .prepare = [this] { return job(); },
             .failureOf = [](const QString& result) -> std::optional<QString> {
                 // An engaged optional marks the result as a failure even when its text is empty.
                 // That is how "blank" tests a failure without a reason, which the run must fill
                 // with a generic message.
                 if (result == QLatin1String("blank")) {
                     return QString();
                 }
                 return result == QLatin1String("bad") ? std::optional<QString>(QStringLiteral("it went bad")) : std::nullopt;
             },
             .thrownText = [](const QString& reason) { return QStringLiteral("Failed: ") + reason; },
             .shown = [](const ToolRunState<QString>& state) -> std::optional<ToolResultContent> {
                 // A card is supplied for a finished run only. The result is dereferenced below,
                 // so this check must come first: a cancelled or thrown run may hold no result.
                 // For a failure the run supplies the card itself.
                 if (state.status.phase != ToolRunPhase::done) {
                     return std::nullopt;
                 }
                 return ToolResultContent{.success = true, .message = QStringLiteral("Made ") + *state.result};
             },
             .onEnd =
                 [this](const ToolRunState<QString>& state) {
                     lastEnd = state.status.phase;  // the page's own state
                     ++calls_->ends;
                     calls_->endPhase = state.status.phase;
                     calls_->endResult = state.result;
                 }},
            this);
    }

    // Called by the run's `prepare` at each start. A step the script does not ask for stays unset
    // in the job, and the run then skips it.
    ToolRunJob<QString> job()
    {
        ToolRunJob<QString> job;
        // A local copy lets the lambdas below capture the gate by value. Reading `gate_` through
        // `this` would break once the page is destroyed with a step still pending.
        const std::shared_ptr<Gate> gate = gate_;
        switch (script_.choice) {
        case Choice::none:
            break;
        case Choice::answers:
            job.chooseOutput = []() -> QCoro::Task<std::optional<QString>> { co_return QStringLiteral("/chosen"); };
            break;
        case Choice::declines:
            job.chooseOutput = []() -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; };
            break;
        case Choice::waits:
            // The capture is read before the suspension only. Captures of a coroutine lambda
            // belong to the closure and not to the coroutine frame, so the code after the
            // `co_await` uses none of them.
            job.chooseOutput = [gate]() -> QCoro::Task<std::optional<QString>> {
                co_await gate->future();
                co_return QStringLiteral("/chosen");
            };
            break;
        }
        // Unlike the other steps of the job this one captures the page, so the run must not call
        // it after the page is gone. The table test expects a count of 0 for each such case.
        job.onChosen = [this](const QString& chosen) {
            folder = chosen;
            ++calls_->chosen;
        };
        // Set only for a non-empty name, since its presence sends the run through the claiming
        // phase. The lambda ignores the chosen folder it is given and returns the scripted path as
        // it is.
        if (!script_.wantedOutput.isEmpty()) {
            job.wantedOutput = [wanted = script_.wantedOutput](const QString&) { return wanted; };
        }
        // Captures copies and never `this`, so the work can run on after its page is destroyed and
        // still count in `calls`.
        job.work = [work = script_.work, gate, calls = calls_](ToolRunContext run) -> QCoro::Task<QString> {
            ++calls->works;
            switch (work) {
            case Work::returns:
                co_return QStringLiteral("it");
            case Work::returnsFailure:
                co_return QStringLiteral("bad");
            case Work::returnsBlankFailure:
                co_return QStringLiteral("blank");
            case Work::throwsStd:
                // The text carries a path so the tests can tell whether the raw `what()` reaches
                // the failure shown to the user; they look for the word "secret" in it.
                throw std::runtime_error("disk /secret/path on fire");
            case Work::throwsOther:
                throw 42;
            case Work::throwsOwnerGone:
                throw OwnerGone{};  // a call owned by another object than the page, which went
            case Work::waitsThenReturns:
                // Work held here resumes when the test opens the gate. Afterwards it reads only
                // `run`, a by-value parameter that lives in the coroutine frame.
                co_await gate->future();
                // Reports what the work saw: "part" if a cancel was asked for while it waited,
                // else "it". A cooperative cancel should thus end with the result "part".
                co_return run.isCancelRequested() ? QStringLiteral("part") : QStringLiteral("it");
            }
            // No enumerator gets here, as each case above returns or throws. It stays because
            // running off the end of a coroutine that has to return a value is undefined
            // behaviour.
            co_return QString();
        };
        return job;
    }

    ToolRun<QString>* run = nullptr;
    QString folder;
    std::optional<ToolRunPhase> lastEnd;

private:
    Script script_;
    std::shared_ptr<Calls> calls_;
    std::shared_ptr<Gate> gate_;
};

// Lets every worker finish and delivers what they sent back.
void settle()
{
    // The order matters: workers must be done before events are processed, or a result posted
    // later would be missed. The second pass picks up what handling the first one queued. Checks
    // that something did not happen are only worth making after this.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

TEST(ToolRunEnds, EveryWayARunEndsReachesOneEndAndTellsThePageOnce)
{
    enum class Step { nothing, cancel, destroyPage };
    struct Case {
        const char* name;
        Script script;
        Step step;  // taken once the run waits (or at once when it does not)
        // Compared with both the run's phase and the page's own copy. An empty value also steers
        // the loop into the branch that never touches the run.
        std::optional<ToolRunPhase> end;  // none: the page is gone and told nothing
        // Times the work should be entered: 0 when the run ends before it, and 1 even if the page
        // goes while the work waits.
        int works;
        // The result kept with the end. A failed or cancelled run can have one, "bad" or "part"
        // for example; a throw or an abandoned run leaves none.
        std::optional<QString> result;
        // Empty for each end that is not a failure.
        QString failure;
    };
    // Built from an exception with the text "x" while the work throws another text. The two can be
    // equal only if the public message does not depend on `what()`.
    const QString thrown = QStringLiteral("Failed: ") + publicErrorMessage(std::make_exception_ptr(std::runtime_error("x")));
    const QString thrownOther = QStringLiteral("Failed: ") + publicErrorMessage(std::make_exception_ptr(42));
    // A null exception pointer yields the message for an unknown cause. The table expects it for a
    // blank failure, and behind the "Failed: " prefix for `OwnerGone`, because `thrownText` wraps
    // throws only.
    const QString generic = publicErrorMessage(std::exception_ptr());
    // The two cancels of running work differ in who ends the run. With `cooperative` the run waits
    // for the work, which returns "part", and keeps that. With `abandon` it ends at once, and the
    // "it" or "part" that arrives later is dropped, so the result stays empty.
    const Case cases[] = {
        {"a result", {.work = Work::returns}, Step::nothing, ToolRunPhase::done, 1, QStringLiteral("it"), {}},
        {"a result after a choice", {.choice = Choice::answers}, Step::nothing, ToolRunPhase::done, 1, QStringLiteral("it"), {}},
        {"a failure value, kept with its end", {.work = Work::returnsFailure}, Step::nothing, ToolRunPhase::failed, 1,
         QStringLiteral("bad"), QStringLiteral("it went bad")},
        {"a thrown std::exception", {.work = Work::throwsStd}, Step::nothing, ToolRunPhase::failed, 1, std::nullopt, thrown},
        {"a thrown non-std value", {.work = Work::throwsOther}, Step::nothing, ToolRunPhase::failed, 1, std::nullopt, thrownOther},
        {"a call whose owner went, the page still there", {.work = Work::throwsOwnerGone}, Step::nothing, ToolRunPhase::failed, 1,
         std::nullopt, QStringLiteral("Failed: ") + generic},
        {"a failure value without a reason", {.work = Work::returnsBlankFailure}, Step::nothing, ToolRunPhase::failed, 1,
         QStringLiteral("blank"), generic},
        {"the output choice declined", {.choice = Choice::declines}, Step::nothing, ToolRunPhase::cancelled, 0, std::nullopt, {}},
        {"cancelled while choosing", {.choice = Choice::waits, .cancel = ToolRunCancel::abandon}, Step::cancel,
         ToolRunPhase::cancelled, 0, std::nullopt, {}},
        {"cancelled while running, the work stopping", {.work = Work::waitsThenReturns, .cancel = ToolRunCancel::cooperative},
         Step::cancel, ToolRunPhase::cancelled, 1, QStringLiteral("part"), {}},
        {"cancelled while running, the work left", {.work = Work::waitsThenReturns, .cancel = ToolRunCancel::abandon},
         Step::cancel, ToolRunPhase::cancelled, 1, std::nullopt, {}},
        {"page gone while choosing", {.choice = Choice::waits}, Step::destroyPage, std::nullopt, 0, std::nullopt, {}},
        {"page gone while claiming", {.wantedOutput = QStringLiteral("{dir}/out.txt")}, Step::destroyPage, std::nullopt, 0,
         std::nullopt, {}},
        {"page gone while running", {.work = Work::waitsThenReturns}, Step::destroyPage, std::nullopt, 1, std::nullopt, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        Script script = c.script;
        // Each case gets its own directory, so its path is known only here. Names without the
        // placeholder, the empty ones included, pass through unchanged.
        script.wantedOutput.replace(QStringLiteral("{dir}"), dir.path());
        auto calls = std::make_shared<Calls>();
        auto gate = std::make_shared<Gate>();
        auto page = std::make_unique<ScriptedPage>(script, calls, gate);
        // A plain pointer to a child of the page: it dangles after `page.reset()`, so everything
        // below that uses it must first know that the page lives.
        ToolRun<QString>* run = page->run;
        ASSERT_TRUE(run->start());
        if (c.step == Step::cancel) {
            ASSERT_TRUE(run->status().cancellable);
            run->cancel();
        } else if (c.step == Step::destroyPage) {
            // Shows that the page really goes in the middle of a run. Without it a run that had
            // already ended would pass the checks below for the wrong reason.
            ASSERT_TRUE(run->status().isBusy());
            page.reset();
        }
        // Opened only after the step was taken, so a held choice or work resumes into a run that
        // was already cancelled or destroyed.
        gate->open();
        if (page) {
            ASSERT_TRUE(pumpUntil([&] { return run->status().isOver(); }));
        }
        settle();

        // Checked after `settle()`, so work begun late by a worker's answer would be counted too.
        EXPECT_EQ(calls->works, c.works);
        if (!c.end) {
            EXPECT_EQ(calls->ends, 0);
            EXPECT_EQ(calls->chosen, 0);
            // A claim still under way when the page goes must give its name back, or later runs in
            // this process would find the name held.
            EXPECT_TRUE(HeldOutputNames::instance().names().isEmpty());
            continue;
        }
        EXPECT_EQ(run->status().phase, *c.end);
        EXPECT_EQ(page->lastEnd, c.end);
        EXPECT_EQ(calls->ends, 1);
        EXPECT_EQ(run->state().result, c.result);
        EXPECT_EQ(run->status().failure, c.failure);
        EXPECT_FALSE(run->status().failure.contains(QStringLiteral("secret")));
        // Only an answered choice is passed on. A choice cancelled while waiting still returns
        // "/chosen" once the gate opens, and that answer must not reach the page.
        EXPECT_EQ(calls->chosen, c.script.choice == Choice::answers ? 1 : 0);
        // Done shows the page's card, a failure its reason; a cancel shows nothing.
        const std::optional<ToolResultContent> shown = run->shownEnd();
        EXPECT_EQ(shown.has_value(), *c.end != ToolRunPhase::cancelled);
        if (shown) {
            EXPECT_EQ(shown->success, *c.end == ToolRunPhase::done);
            EXPECT_EQ(shown->message, *c.end == ToolRunPhase::done ? QStringLiteral("Made it") : c.failure);
        }
    }
}

TEST(ToolRunEnds, APrepareThatThrowsOrRefusesEndsTheRunFailed)
{
    auto calls = std::make_shared<Calls>();
    int refusals = 0;
    ToolRun<int>* run = nullptr;
    QObject page;
    bool throws = true;
    // `prepare` reads `run`, which is still null while the constructor runs. This works because
    // the first call of `prepare` comes from `start()`, after the assignment.
    run = new ToolRun<int>({.prepare =
                                [&]() -> std::optional<ToolRunJob<int>> {
                                    if (throws) {
                                        throw std::runtime_error("raw text");
                                    }
                                    // The refusal sets the reason shown to the user; the empty
                                    // return then tells `start()` that there is no job.
                                    run->refuse(QStringLiteral("offline"));
                                    return std::nullopt;
                                },
                            .onEnd = [&](const ToolRunState<int>&) { ++refusals; }},
                           &page);
    EXPECT_FALSE(run->start());
    EXPECT_EQ(run->status().phase, ToolRunPhase::failed);
    // No "Failed: " prefix here, as this run was given no `thrownText`.
    EXPECT_EQ(run->status().failure, publicErrorMessage(std::make_exception_ptr(std::runtime_error("x"))));
    throws = false;
    EXPECT_FALSE(run->start());
    EXPECT_EQ(run->status().failure, QStringLiteral("offline"));
    // Both failed starts count as runs of their own, and a failed run can be started again without
    // a reset.
    EXPECT_EQ(run->status().run, 2);
    EXPECT_EQ(refusals, 2);
}

TEST(ToolRunSteps, ASecondStartWhileOneRunsAndAStartBeforeTheInputAreRefused)
{
    auto calls = std::make_shared<Calls>();
    auto gate = std::make_shared<Gate>();
    ScriptedPage page({.work = Work::waitsThenReturns}, calls, gate);
    page.run->setReady(false);
    // A start before the page is ready leaves the phase idle: it is ignored and does not become a
    // failed run.
    EXPECT_FALSE(page.run->start());
    EXPECT_EQ(page.run->status().phase, ToolRunPhase::idle);
    page.run->setReady(true);
    ASSERT_TRUE(page.run->start());
    EXPECT_FALSE(page.run->status().canStart());
    EXPECT_FALSE(page.run->start());
    // Without a cancel on offer the run goes on.
    page.run->cancel();
    EXPECT_EQ(page.run->status().phase, ToolRunPhase::running);
    gate->open();
    ASSERT_TRUE(pumpUntil([&] { return page.run->status().isOver(); }));
    // One entry into the work and one end show that the refused second start neither queued a run
    // nor disturbed the first.
    EXPECT_EQ(calls->works, 1);
    EXPECT_EQ(calls->ends, 1);
    // An end is kept until the next start or a reset.
    page.run->reset();
    EXPECT_EQ(page.run->status().phase, ToolRunPhase::idle);
    EXPECT_FALSE(page.run->state().result.has_value());
}

TEST(ToolRunSteps, TheOutputIsAFreeNameHeldUntilTheWorkEndsEvenPastACancel)
{
    QTemporaryDir dir;
    const QString wanted = QDir(dir.path()).filePath(QStringLiteral("out.txt"));
    // An empty file at the wanted path is enough to make the name taken, so the run has to move
    // from out.txt to out_1.txt.
    QFile taken(wanted);
    ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
    taken.close();
    auto calls = std::make_shared<Calls>();
    auto gate = std::make_shared<Gate>();
    ScriptedPage page({.work = Work::waitsThenReturns, .cancel = ToolRunCancel::abandon, .wantedOutput = wanted}, calls, gate);
    ASSERT_TRUE(page.run->start());
    // The name is not settled inside `start()`, so the event loop has to be pumped before the
    // phase can become running.
    EXPECT_EQ(page.run->status().phase, ToolRunPhase::claimingName);
    ASSERT_TRUE(pumpUntil([&] { return page.run->status().phase == ToolRunPhase::running; }));
    const QString output = QDir(dir.path()).filePath(QStringLiteral("out_1.txt"));
    EXPECT_EQ(page.run->status().output, output);
    // `HeldOutputNames` is shared by the runs of the process, so a name is reserved there even
    // while no file of that name exists yet.
    EXPECT_TRUE(HeldOutputNames::instance().names().contains(output));

    page.run->cancel();
    EXPECT_EQ(page.run->status().phase, ToolRunPhase::cancelled);
    // The work still writes that name: a run started now takes the next one.
    EXPECT_TRUE(HeldOutputNames::instance().names().contains(output));
    gate->open();
    // `pumpUntil` on `isOver()` would return at once here, since the cancel already ended the run.
    // Only `settle()` waits for the work that was left behind and for the release of its name.
    settle();
    EXPECT_FALSE(HeldOutputNames::instance().names().contains(output));
    // The late return of the work changes neither the phase nor the number of ends.
    EXPECT_EQ(page.run->status().phase, ToolRunPhase::cancelled);
    EXPECT_EQ(calls->ends, 1);
}

// A page that has its output folder from an earlier run or its own pick gives it to the job: the
// dialog is not asked again, and the run, its wanted name and its work see that folder; without
// one the dialog is asked and its answer used.
TEST(ToolRunSteps, AnOutputChosenBeforeIsUsedWithoutAskingAgain)
{
    QTemporaryDir dir;
    const struct {
        const char* name;
        std::optional<QString> before;
        QString expected;
        int questions;
    } cases[] = {{"chosen before", dir.filePath(QStringLiteral("before")), dir.filePath(QStringLiteral("before")), 0},
                 {"asked now", std::nullopt, dir.filePath(QStringLiteral("asked")), 1}};
    for (const auto& c : cases) {
        QObject page;
        int questions = 0;
        QString wantedFor;
        QString workedIn;
        // The job's lambdas refer to locals of this iteration, so the run has to be over before
        // the iteration ends; the pump below sees to that.
        auto* run = new ToolRun<int>({.prepare =
                                          [&]() -> std::optional<ToolRunJob<int>> {
                                              return ToolRunJob<int>{
                                                  .chooseOutput = [&]() -> QCoro::Task<std::optional<QString>> {
                                                      ++questions;
                                                      co_return dir.filePath(QStringLiteral("asked"));
                                                  },
                                                  .chosen = c.before,
                                                  .wantedOutput = [&](const QString& chosen) {
                                                      wantedFor = chosen;
                                                      // Derived from the folder passed in, so the wanted
                                                      // name shows which folder the run handed on:
                                                      // "before" in the first case, "asked" in the second.
                                                      return QDir(chosen).filePath(QStringLiteral("out.txt"));
                                                  },
                                                  .work = [&](ToolRunContext context) -> QCoro::Task<int> {
                                                      workedIn = context.chosen();
                                                      co_return 1;
                                                  }};
                                          }},
                                     &page);
        ASSERT_TRUE(run->start()) << c.name;
        ASSERT_TRUE(pumpUntil([&] { return run->status().isOver(); })) << c.name;
        EXPECT_EQ(run->status().phase, ToolRunPhase::done) << c.name;
        EXPECT_EQ(questions, c.questions) << c.name;
        EXPECT_EQ(wantedFor, c.expected) << c.name;
        EXPECT_EQ(workedIn, c.expected) << c.name;
        EXPECT_EQ(run->status().chosen, c.expected) << c.name;
    }
}

TEST(ToolRunSteps, ProgressAndChangesAreToldOnlyWhenTheyReallyChange)
{
    QObject page;
    std::optional<ToolRunContext> kept;
    auto gate = std::make_shared<Gate>();
    auto* run = new ToolRun<int>({.prepare =
                                      [&]() -> std::optional<ToolRunJob<int>> {
                                          return ToolRunJob<int>{.work = [&, gate](ToolRunContext context) -> QCoro::Task<int> {
                                              // A copy of the context is kept on purpose, so the
                                              // test can use it after the run has ended and again
                                              // after the run is deleted.
                                              kept = context;
                                              co_await gate->future();
                                              co_return 1;
                                          }};
                                      }},
                                 &page);
    int changes = 0;
    QObject::connect(run, &NotifierBase::changed, &page, [&] { ++changes; });
    run->setReady(true);  // as it was
    EXPECT_EQ(changes, 0);
    ASSERT_TRUE(run->start());
    // With no choice and no name to claim, the work has already run up to its `co_await` when
    // `start()` returns.
    ASSERT_TRUE(kept);
    // Drops the notifications of the start itself, so the next check counts progress alone.
    changes = 0;
    kept->setProgress(0.5, QStringLiteral("half"));
    kept->setProgress(0.5, QStringLiteral("half"));
    // Two equal calls give one notification, because the second leaves the status as it was.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(run->status().progress, (ToolRunProgress{0.5, QStringLiteral("half")}));
    EXPECT_FALSE(kept->isCancelRequested());
    gate->open();
    ASSERT_TRUE(pumpUntil([&] { return run->status().isOver(); }));
    // Late progress from a finished run goes nowhere, and a context outliving its run asks to stop.
    changes = 0;
    kept->setProgress(0.9);
    EXPECT_EQ(changes, 0);
    // A finished run counts as cancelled for its context, so a loop that polls this flag stops
    // even though nobody called `cancel()`.
    EXPECT_TRUE(kept->isCancelRequested());
    // Deleting a child takes it out of its parent's list, so `page` does not delete it again. The
    // context must notice the deletion and not reach into the run.
    delete run;
    kept->setProgress(1.0);
    EXPECT_TRUE(kept->isCancelRequested());
}

}  // namespace
}  // namespace tolvane
