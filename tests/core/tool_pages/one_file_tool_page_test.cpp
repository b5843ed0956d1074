// The one-file tool page as a tool declares it: the file it takes (after the tool's check), the
// free output name its run claims in the folder the output goes to, each end in the tool's words,
// a file kept while its run is busy (neither cleared nor replaced), the tool's own cancel, and a
// page that goes during a wait.

#include "core/tool_pages/one_file_tool_page.h"

#include "tests/core/tool_run/held_step.h"
#include "testing/coro/held_workers.h"
#include "testing/coro/run_to_end.h"
#include "testing/freed_memory/scribbled_frees.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/platform_fakes/scripted_picker.h"

#include "core/feedback/app_feedback_notifier.h"

#include <QCoro/QCoroFuture>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>

#include <QTest>

#include <gtest/gtest.h>

#include <coroutine>
#include <memory>
#include <stdexcept>
#include <utility>

namespace tolvane::test {
namespace {

using tolvane::testing::runToEnd;
using tolvane::testing::waitForTask;

void write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// What the page told the user, in order.
struct ToldFeedback {
    explicit ToldFeedback(AppFeedbackNotifier& feedback)
    {
        QObject::connect(&feedback, &NotifierBase::changed, &listening, [this, &feedback] {
            if (feedback.state()) {
                events.append(*feedback.state());
            }
        });
    }
    QObject listening;  // the connection goes with this record
    QList<AppFeedbackEvent> events;
};

// A tool that writes "<stem>_out.txt" with `bytes` in the folder its output goes to.
OneFileTool writingTool(QByteArray bytes = "written")
{
    return {.key = QStringLiteral("probe"),
            .frame = [](QWidget* page, ToolRunBase& run) {
                return fillToolPageContent(page, {.title = QStringLiteral("Probe"), .run = &run});
            },
            .runTexts = {.start = QStringLiteral("Start")},
            .wantedOutput = [](const QString& input, const QString& folder) {
                return QDir(folder).filePath(QFileInfo(input).completeBaseName() + QStringLiteral("_out.txt"));
            },
            .call = [bytes](const QString&) -> std::optional<OneFileCall> {
                return [bytes](QString, ToolRunContext run) -> QCoro::Task<OneFileReply> {
                    QFile file(run.output());
                    const bool wrote = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
                    co_return OneFileReply{.success = wrote};
                };
            },
            .failureText = [](const QString& reason) { return QStringLiteral("Failed: ") + reason; },
            .unknownError = QStringLiteral("unknown")};
}

class OneFileToolPageTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString at(const QString& name) const { return QDir(dir.path()).filePath(name); }

    QTemporaryDir dir;
    AppFeedbackNotifier feedback;
    std::shared_ptr<ScriptedPicker> picker = std::make_shared<ScriptedPicker>();
};

TEST_F(OneFileToolPageTest, ARunWritesAFreeNameInTheFolderTheOutputGoesToAndAnEmptyReplyNamesIt)
{
    write(at(QStringLiteral("in.txt")), "input");
    write(at(QStringLiteral("in_out.txt")), "kept");
    OneFileToolPage page(writingTool(), feedback, picker);
    waitForTask(page.selectFile(at(QStringLiteral("in.txt"))));
    ASSERT_EQ(page.chosenFile(), at(QStringLiteral("in.txt")));
    EXPECT_EQ(page.chosenSize(), 5);
    EXPECT_EQ(page.outputFolder(), dir.path());

    ASSERT_TRUE(page.startRun());
    ASSERT_TRUE(runToEnd(page.run()));
    // The name taken is the first free one; the reply named none, so the page shows the claimed one.
    EXPECT_EQ(page.outputPath(), at(QStringLiteral("in_out_1.txt")));
    EXPECT_EQ(contentOf(at(QStringLiteral("in_out_1.txt"))), "written");
    EXPECT_EQ(contentOf(at(QStringLiteral("in_out.txt"))), "kept");

    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("elsewhere")));
    picker->folders = {at(QStringLiteral("elsewhere"))};
    waitForTask(page.pickOutputDir());
    EXPECT_EQ(page.run().status().phase, ToolRunPhase::done) << "a folder picked does not forget the outcome";
    ASSERT_TRUE(page.startRun());
    ASSERT_TRUE(runToEnd(page.run()));
    EXPECT_EQ(page.outputPath(), at(QStringLiteral("elsewhere/in_out.txt")));

    page.clearFile();
    EXPECT_FALSE(page.chosenFile());
    EXPECT_FALSE(page.outputDir()) << "a new file goes beside itself again";
    EXPECT_FALSE(page.startRun());
}

// A tool that asks where its output goes: asked only without an answer ahead (an empty one asks
// nothing and writes beside the input), the answer kept by the tool and taken as the folder of the
// name claimed, and no answer ending the run cancelled with nothing written.
TEST_F(OneFileToolPageTest, AStartAsksWhereTheOutputGoesOnlyWithoutAnAnswerAhead)
{
    write(at(QStringLiteral("in.txt")), "input");
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("asked")));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("ahead")));
    const struct {
        const char* name;
        std::optional<QString> ahead;
        std::optional<QString> answer;  // the dialog's
        int questions;
        ToolRunPhase end;
        QString written;  // none: nothing
        QString kept;     // what the tool took as its answer
    } cases[] = {
        {"no answer ahead", std::nullopt, at(QStringLiteral("asked")), 1, ToolRunPhase::done, at(QStringLiteral("asked/in_out.txt")),
         at(QStringLiteral("asked"))},
        {"nothing to ask", QString(), std::nullopt, 0, ToolRunPhase::done, at(QStringLiteral("in_out.txt")), {}},
        {"a folder ahead", at(QStringLiteral("ahead")), std::nullopt, 0, ToolRunPhase::done, at(QStringLiteral("ahead/in_out.txt")), {}},
        {"the question unanswered", std::nullopt, std::nullopt, 1, ToolRunPhase::cancelled, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* name : {"in_out.txt", "asked/in_out.txt", "ahead/in_out.txt"}) {
            QFile::remove(at(QString::fromLatin1(name)));
        }
        *picker = ScriptedPicker();
        picker->folders = {c.answer};
        QString kept;
        OneFileTool tool = writingTool();
        tool.chooseOutput = [this] { return picker->pickFolder(nullptr); };
        tool.chosen = [&c] { return c.ahead; };
        tool.onChosen = [&kept](const QString& folder) { kept = folder; };
        OneFileToolPage page(std::move(tool), feedback, picker);
        waitForTask(page.selectFile(at(QStringLiteral("in.txt"))));
        ASSERT_TRUE(page.startRun());
        ASSERT_TRUE(runToEnd(page.run()));
        EXPECT_EQ(page.run().status().phase, c.end);
        EXPECT_EQ(picker->folderQuestions, c.questions);
        EXPECT_EQ(kept, c.kept);
        EXPECT_EQ(page.outputPath().value_or(QString()), c.written);
        if (!c.written.isEmpty()) {
            EXPECT_EQ(contentOf(c.written), "written");
        }
        EXPECT_EQ(QDir(at(QStringLiteral("asked"))).isEmpty() && QDir(at(QStringLiteral("ahead"))).isEmpty() &&
                      !QFile::exists(at(QStringLiteral("in_out.txt"))),
                  c.written.isEmpty());
    }
}

TEST_F(OneFileToolPageTest, ARefusedFileKeepsWhatThePageHadAndAPageGoneDuringTheCheckIsLeftAlone)
{
    write(at(QStringLiteral("good.txt")), "g");
    write(at(QStringLiteral("bad.txt")), "b");
    auto held = std::make_shared<HeldStep>();
    bool holds = false;
    int taken = 0;
    OneFileTool tool = writingTool();
    tool.check = [held, &holds](QString path) -> QCoro::Task<std::optional<QString>> {
        if (holds) {
            co_await held->future();
        }
        co_return path.contains(QStringLiteral("bad")) ? std::optional<QString>(QStringLiteral("refused")) : std::nullopt;
    };
    tool.taken = [&taken](const QString&) { ++taken; };
    ToldFeedback told(feedback);
    auto* page = new OneFileToolPage(tool, feedback, picker);

    waitForTask(page->selectFile(at(QStringLiteral("good.txt"))));
    waitForTask(page->selectFile(at(QStringLiteral("bad.txt"))));
    EXPECT_EQ(page->chosenFile(), at(QStringLiteral("good.txt")));
    EXPECT_EQ(taken, 1);
    ASSERT_EQ(told.events.size(), 1);
    EXPECT_EQ(told.events[0].severity, AppFeedbackSeverity::error);
    EXPECT_EQ(told.events[0].message, QStringLiteral("refused"));

    holds = true;
    QPointer<OneFileToolPage> watched(page);
    // Both ends of a check the page outlives not: a file taken and a refusal told.
    auto taking = page->selectFile(at(QStringLiteral("good.txt")));
    auto refusing = page->selectFile(at(QStringLiteral("bad.txt")));
    ScribbledFrees scribbled;  // a read of the page after this faults
    delete page;
    held->open();
    waitForTask(std::move(taking));
    waitForTask(std::move(refusing));
    EXPECT_FALSE(watched);
    EXPECT_EQ(taken, 1) << "a page gone during the check takes nothing";
    EXPECT_EQ(told.events.size(), 1) << "nor tells a refusal";
}

// A check that ends after a later pick, drop or clear: the later one stands, whichever check is
// slower, and the stale file is neither taken nor refused aloud.
TEST_F(OneFileToolPageTest, AFileOrAClearAfterAFileStillBeingCheckedWins)
{
    for (const char* slow : {"slow.txt", "slow_bad.txt"}) {
        for (const bool clears : {false, true}) {
            const QString name = QString::fromUtf8(slow) + (clears ? QStringLiteral(" then a clear") : QStringLiteral(" then fast.txt"));
            auto held = std::make_shared<HeldStep>();
            int taken = 0;
            OneFileTool tool = writingTool();
            tool.check = [held](QString path) -> QCoro::Task<std::optional<QString>> {
                if (path.contains(QStringLiteral("slow"))) {
                    co_await held->future();
                }
                co_return path.contains(QStringLiteral("bad")) ? std::optional<QString>(QStringLiteral("refused")) : std::nullopt;
            };
            tool.taken = [&taken](const QString&) { ++taken; };
            ToldFeedback told(feedback);
            OneFileToolPage page(tool, feedback, picker);

            auto stale = page.selectFile(at(QString::fromUtf8(slow)));
            if (clears) {
                waitForTask(page.selectFile(at(QStringLiteral("fast.txt"))));
                page.clearFile();
            } else {
                waitForTask(page.selectFile(at(QStringLiteral("fast.txt"))));
            }
            held->open();
            waitForTask(std::move(stale));
            EXPECT_EQ(page.chosenFile(), clears ? std::nullopt : std::optional(at(QStringLiteral("fast.txt")))) << name.toStdString();
            EXPECT_EQ(taken, 1) << name.toStdString();
            EXPECT_TRUE(told.events.isEmpty()) << name.toStdString();
        }
    }
}

TEST_F(OneFileToolPageTest, EachEndIsToldAndShownInTheToolsWords)
{
    struct Case {
        const char* name;
        std::function<QCoro::Task<OneFileReply>()> reply;
        ToolRunPhase phase;
        QString failure;
        AppFeedbackSeverity told;
        QString toldText;
    };
    const auto replying = [](OneFileReply reply) {
        return [reply]() -> QCoro::Task<OneFileReply> { co_return reply; };
    };
    const Case cases[] = {
        {"done", replying({.success = true, .written = QStringLiteral("/x/made.txt"), .facts = {{QStringLiteral("n"), 3}}}),
         ToolRunPhase::done, QString(), AppFeedbackSeverity::success, QStringLiteral("made.txt with 3")},
        {"its reason", replying({.error = QStringLiteral("disk full")}), ToolRunPhase::failed,
         QStringLiteral("Failed: disk full"), AppFeedbackSeverity::error, QStringLiteral("Failed: disk full")},
        {"a blank reason", replying({.error = QStringLiteral("  ")}), ToolRunPhase::failed, QStringLiteral("Failed: unknown"),
         AppFeedbackSeverity::error, QStringLiteral("Failed: unknown")},
        {"a throw", []() -> QCoro::Task<OneFileReply> { throw std::runtime_error("secret internals"); }, ToolRunPhase::failed,
         QString(), AppFeedbackSeverity::error, QString()},
    };
    write(at(QStringLiteral("in.txt")), "i");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OneFileTool tool = writingTool();
        tool.call = [reply = c.reply](const QString&) -> std::optional<OneFileCall> {
            return [reply](QString, ToolRunContext) { return reply(); };
        };
        tool.end.successFeedback = [](const OneFileReply& reply) {
            return QFileInfo(reply.written).fileName() + QStringLiteral(" with ") + (reply.facts.isEmpty() ? QString() : reply.facts.first().second.toString());
        };
        tool.end.successTitle = [](const OneFileReply&) { return QStringLiteral("Done"); };
        tool.end.failureAsFeedback = true;
        tool.end.card = [](const ToolRunState<OneFileReply>& state) -> std::optional<ToolResultContent> {
            return ToolResultContent{.success = state.status.phase == ToolRunPhase::done, .message = state.status.failure};
        };
        ToldFeedback told(feedback);
        OneFileToolPage page(tool, feedback, picker);
        waitForTask(page.selectFile(at(QStringLiteral("in.txt"))));
        ASSERT_TRUE(page.startRun());
        ASSERT_TRUE(runToEnd(page.run()));
        EXPECT_EQ(page.run().status().phase, c.phase);
        ASSERT_EQ(told.events.size(), 1);
        EXPECT_EQ(told.events[0].severity, c.told);
        if (c.phase == ToolRunPhase::done) {
            EXPECT_EQ(page.outputPath(), QStringLiteral("/x/made.txt"));
            EXPECT_EQ(told.events[0].title, QStringLiteral("Done"));
        } else {
            EXPECT_FALSE(page.outputPath());
            EXPECT_EQ(page.failure(), told.events[0].message);
            EXPECT_FALSE(told.events[0].message.contains(QStringLiteral("secret"))) << "never an exception's own text";
            EXPECT_TRUE(told.events[0].message.startsWith(QStringLiteral("Failed: ")));
        }
        if (!c.toldText.isEmpty()) {
            EXPECT_EQ(told.events[0].message, c.toldText);
        }
        ASSERT_TRUE(page.run().shownEnd());
        EXPECT_EQ(page.run().shownEnd()->success, c.phase == ToolRunPhase::done);
    }
}

TEST_F(OneFileToolPageTest, AFileStaysWhileItsRunIsBusyAndACancelOrALeaveRunsTheToolsOwnCancel)
{
    write(at(QStringLiteral("in.txt")), "i");
    auto held = std::make_shared<HeldStep>();
    int hooks = 0;
    OneFileTool tool = writingTool();
    tool.call = [held](const QString&) -> std::optional<OneFileCall> {
        return [held](QString, ToolRunContext) -> QCoro::Task<OneFileReply> {
            co_await held->future();
            co_return OneFileReply{.success = true};
        };
    };
    tool.onCancel = [&hooks]() -> QCoro::Task<void> {
        ++hooks;
        co_return;
    };
    tool.end.cancelledText = [] { return QStringLiteral("stopped waiting"); };
    ToldFeedback told(feedback);
    auto* page = new OneFileToolPage(tool, feedback, picker);
    waitForTask(page->selectFile(at(QStringLiteral("in.txt"))));

    ASSERT_TRUE(page->startRun());
    ASSERT_TRUE(pumpUntil([page] { return page->run().status().phase == ToolRunPhase::running; }));
    page->clearFile();
    EXPECT_EQ(page->chosenFile(), at(QStringLiteral("in.txt"))) << "the file of a busy run stays";
    waitForTask(page->cancelRun());
    EXPECT_EQ(page->run().status().phase, ToolRunPhase::cancelled);
    EXPECT_EQ(hooks, 1);
    ASSERT_FALSE(told.events.isEmpty());
    EXPECT_EQ(told.events.last().message, QStringLiteral("stopped waiting"));

    // Leaving while the next run is busy cancels it without waiting; the page goes before the
    // call returns, which then tells nobody.
    ASSERT_TRUE(page->startRun());
    ASSERT_TRUE(pumpUntil([page] { return page->run().status().phase == ToolRunPhase::running; }));
    bool back = false;
    page->leave([&back] { back = true; });
    EXPECT_TRUE(back);
    ASSERT_TRUE(pumpUntil([&hooks] { return hooks == 2; }));
    ScribbledFrees scribbled;
    delete page;
    const int toldBefore = told.events.size();
    held->open();
    QCoreApplication::processEvents();
    EXPECT_EQ(told.events.size(), toldBefore);
}

// Work that its tool's cancel resumes at once: the hook hands the waiting work its answer there and
// then, so a hook run from the page's destructor would end the run inside it.
struct ResumedByCancel {
    std::coroutine_handle<> waiting;
    struct Awaiter {
        ResumedByCancel* gate;
        bool await_ready() const { return false; }
        void await_suspend(std::coroutine_handle<> work) { gate->waiting = work; }
        void await_resume() const {}
    };
    Awaiter wait() { return {this}; }
    void resume()
    {
        if (auto work = std::exchange(waiting, {})) {
            work.resume();
        }
    }
};

// A page deriving from the one-file page, whose tool's parts read its own members.
class DerivedToolPage : public OneFileToolPage {
public:
    DerivedToolPage(OneFileTool tool, AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker,
                    std::shared_ptr<bool> alive)
        : OneFileToolPage(feedback, std::move(picker)), alive_(std::move(alive))
    {
        declare(std::move(tool));
    }
    ~DerivedToolPage() override { *alive_ = false; }

private:
    std::shared_ptr<bool> alive_;
};

// A run that its tool's cancel ends once the page is being destroyed reaches none of the tool's
// parts: they belong to the page deriving from this one, which is already gone. The cancel comes
// after the teardown.
TEST_F(OneFileToolPageTest, ARunEndedByTheCancelOfAPageBeingDestroyedReachesNoneOfTheToolsParts)
{
    write(at(QStringLiteral("in.txt")), "i");
    auto gate = std::make_shared<ResumedByCancel>();
    auto alive = std::make_shared<bool>(true);
    int reachedAfterDestruction = 0;
    const auto reached = [alive, &reachedAfterDestruction] {
        if (!*alive) {
            ++reachedAfterDestruction;
        }
    };
    OneFileTool tool = writingTool();
    tool.body.update = [reached](OneFileToolPage&) { reached(); };
    tool.end.card = [reached](const ToolRunState<OneFileReply>&) -> std::optional<ToolResultContent> {
        reached();
        return std::nullopt;
    };
    tool.end.successFeedback = [reached](const OneFileReply&) {
        reached();
        return QStringLiteral("done");
    };
    tool.failureText = [reached](const QString& reason) {
        reached();
        return reason;
    };
    tool.call = [gate](const QString&) -> std::optional<OneFileCall> {
        return [gate](QString, ToolRunContext) -> QCoro::Task<OneFileReply> {
            co_await gate->wait();
            co_return OneFileReply{.success = true};
        };
    };
    tool.onCancel = [gate]() -> QCoro::Task<void> {
        gate->resume();
        co_return;
    };
    auto* page = new DerivedToolPage(tool, feedback, picker, alive);
    waitForTask(page->selectFile(at(QStringLiteral("in.txt"))));
    ASSERT_TRUE(page->startRun());
    ASSERT_TRUE(pumpUntil([page] { return page->run().status().phase == ToolRunPhase::running; }));
    ASSERT_TRUE(gate->waiting);

    delete page;
    // Cancelled on the next turn: the run it ends would tell the frame, going with the page.
    EXPECT_TRUE(gate->waiting) << "the cancel ran inside the page's teardown";
    QCoreApplication::processEvents();
    EXPECT_FALSE(gate->waiting) << "the cancel resumed the work";
    EXPECT_EQ(reachedAfterDestruction, 0);
}

// A file picked or dropped while a run is busy is not taken, nor one whose check or measuring
// began before the start and ended while the run works: the run's outcome is told with the file
// it was made from. Once the run has ended, the same file is taken.
TEST_F(OneFileToolPageTest, AFileSelectedWhileARunIsBusyIsNotTakenWhenEverItWasAskedFor)
{
    write(at(QStringLiteral("in.txt")), "i");
    write(at(QStringLiteral("other.txt")), "other file");
    enum class Asked { duringTheRun, checkedBeforeTheStart, measuredBeforeTheStart };
    const std::pair<const char*, Asked> cases[] = {
        {"selected during the run", Asked::duringTheRun},
        {"its check began before the start", Asked::checkedBeforeTheStart},
        {"its measuring began before the start", Asked::measuredBeforeTheStart},
    };
    for (const auto& [name, asked] : cases) {
        SCOPED_TRACE(name);
        auto call = std::make_shared<HeldStep>();
        auto check = std::make_shared<HeldStep>();
        QStringList taken;
        OneFileTool tool = writingTool();
        tool.call = [call](const QString&) -> std::optional<OneFileCall> {
            return [call](QString, ToolRunContext) -> QCoro::Task<OneFileReply> {
                co_await call->future();
                co_return OneFileReply{.success = true};
            };
        };
        if (asked == Asked::checkedBeforeTheStart) {
            tool.check = [check](QString path) -> QCoro::Task<std::optional<QString>> {
                if (path.contains(QStringLiteral("other"))) {
                    co_await check->future();
                }
                co_return std::nullopt;
            };
        }
        tool.taken = [&taken](const QString& path) { taken.append(QFileInfo(path).fileName()); };
        OneFileToolPage page(tool, feedback, picker);
        waitForTask(page.selectFile(at(QStringLiteral("in.txt"))));

        std::optional<QCoro::Task<void>> selecting;
        if (asked == Asked::measuredBeforeTheStart) {
            // The workers are held so that the size is still being read when the run starts.
            tolvane::testing::HeldWorkers held;
            selecting = page.selectFile(at(QStringLiteral("other.txt")));
            ASSERT_TRUE(page.startRun());
            held.release();
        } else if (asked == Asked::checkedBeforeTheStart) {
            selecting = page.selectFile(at(QStringLiteral("other.txt")));
            ASSERT_TRUE(page.startRun());
            ASSERT_TRUE(pumpUntil([&page] { return page.run().status().phase == ToolRunPhase::running; }));
            check->open();
        } else {
            ASSERT_TRUE(page.startRun());
            ASSERT_TRUE(pumpUntil([&page] { return page.run().status().phase == ToolRunPhase::running; }));
            selecting = page.selectFile(at(QStringLiteral("other.txt")));
        }
        waitForTask(std::move(*selecting));
        ASSERT_TRUE(pumpUntil([&page] { return page.run().status().phase == ToolRunPhase::running; }));
        EXPECT_EQ(page.chosenFile(), at(QStringLiteral("in.txt")));
        EXPECT_EQ(page.chosenSize(), 1);
        EXPECT_EQ(taken, QStringList{QStringLiteral("in.txt")});

        call->open();
        ASSERT_TRUE(runToEnd(page.run()));
        EXPECT_EQ(page.run().status().phase, ToolRunPhase::done);
        waitForTask(page.selectFile(at(QStringLiteral("other.txt"))));
        EXPECT_EQ(page.chosenFile(), at(QStringLiteral("other.txt"))) << "the run has ended";
        EXPECT_EQ(taken.size(), 2);
    }
}

// The body is built once for each state of the file (none, one chosen) and updated in place on
// every other change: a second file, a refresh, each new phase of a run. Giving the file up builds
// the state without one again.
TEST_F(OneFileToolPageTest, TheBodyIsBuiltForEachStateOfTheFileAndUpdatedOnEveryChangeAndPhase)
{
    write(at(QStringLiteral("in.txt")), "i");
    write(at(QStringLiteral("other.txt")), "other");
    QStringList builds;
    int updates = 0;
    bool readyToo = false;
    OneFileTool tool = writingTool();
    tool.body.build = [&builds](OneFileToolPage& page) {
        builds.append(page.chosenFile() ? QStringLiteral("file") : QStringLiteral("none"));
    };
    tool.body.update = [&updates](OneFileToolPage&) { ++updates; };
    tool.ready = [&readyToo] { return readyToo; };
    OneFileToolPage page(tool, feedback, picker);
    EXPECT_EQ(builds, QStringList{QStringLiteral("none")});
    EXPECT_EQ(updates, 1) << "each build is followed by an update";

    waitForTask(page.selectFile(at(QStringLiteral("in.txt"))));
    EXPECT_EQ(builds, (QStringList{QStringLiteral("none"), QStringLiteral("file")}));
    const int afterFirstFile = updates;
    waitForTask(page.selectFile(at(QStringLiteral("other.txt"))));
    EXPECT_EQ(builds.size(), 2) << "a second file updates the parts of the first";
    EXPECT_GT(updates, afterFirstFile);

    EXPECT_FALSE(page.startRun()) << "the tool is not ready yet";
    readyToo = true;
    const int beforeRefresh = updates;
    page.refresh();
    EXPECT_EQ(updates, beforeRefresh + 1);
    // Read before the start: the running phase may be set on the body within the start or on the
    // loop's next turn, and the end's update on a turn after the run has ended.
    const int beforeRun = updates;
    ASSERT_TRUE(page.startRun());
    ASSERT_TRUE(runToEnd(page.run()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return updates >= beforeRun + 2; }))
        << "the run's phases (running, done) each updated the body: " << updates - beforeRun;
    EXPECT_EQ(builds.size(), 2) << "a run builds nothing";

    page.clearFile();
    EXPECT_EQ(builds, (QStringList{QStringLiteral("none"), QStringLiteral("file"), QStringLiteral("none")}));
}

}  // namespace
}  // namespace tolvane::test
