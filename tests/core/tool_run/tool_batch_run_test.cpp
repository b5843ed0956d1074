// A tool run over a list of files: each way it can end (all done, some or all failed, a file whose
// work throws, a call whose owner went, a cancel, a folder that cannot be made, a list emptied
// under it) gives the summary its tally and the run its phase, a cancel lets the file under way
// finish and stops before the next one, also when pressed in the turn before that one, and a page
// that goes mid-run is never called again: the run stops there, or, when it goes on without its
// page, still works every file. The page's calls write into the page itself, so a late call is a use
// after free that AddressSanitizer names; they also count outside it, where every build sees them.

#include "core/tool_run/tool_batch_run.h"

#include "tests/core/tool_run/held_step.h"

#include "core/async/owner_gone.h"
#include "core/services/public_error_message.h"
#include "core/i18n/i18n_service.h"
#include "core/i18n/translated_texts.h"
#include "testing/coro/wait_for_task.h"

#include "testing/fake_node_agent/pump_until.h"

#include <QCoro/QCoroFuture>
#include <QPromise>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace tolvane {
namespace {

using test::pumpUntil;

using Gate = test::HeldStep;

// How a file's work goes, by its name: "ok…" writes "<name>.out", "bad…" answers a failure,
// "throw…" throws, "gone…" throws as a call whose owner went, "wait…" writes once the gate opens.
struct FileReply {
    std::optional<QString> written;
    std::optional<QString> failure;
};

QCoro::Task<FileReply> workOn(QString name, std::shared_ptr<Gate> gate)
{
    if (name.startsWith(QLatin1String("wait"))) {
        co_await gate->future();
    }
    if (name.startsWith(QLatin1String("bad"))) {
        co_return FileReply{.failure = QStringLiteral("unreadable")};
    }
    if (name.startsWith(QLatin1String("throw"))) {
        throw std::runtime_error("disk /secret/path on fire");
    }
    if (name.startsWith(QLatin1String("gone"))) {
        throw OwnerGone{};
    }
    co_return FileReply{.written = name + QStringLiteral(".out")};
}

// What the page was told, kept outside it.
struct BatchCalls {
    int works = 0;
    int starts = 0;
    QList<int> filesStarted;
    QList<int> filesEnded;
    QList<bool> threw;  // per ended file: its work threw
    int ends = 0;
};

class BatchPage : public QObject {
public:
    BatchPage(QStringList files, bool goesOn, bool folderFails, std::shared_ptr<BatchCalls> calls,
              std::shared_ptr<Gate> gate)
        : files(std::move(files)), calls_(std::move(calls))
    {
        run = new ToolRun<ToolBatchTally>(
            toolBatchSpec({.cancel = ToolRunCancel::cooperative,
                           .prepare = [this, goesOn, folderFails, gate] { return job(goesOn, folderFails, gate); },
                           .onEnd =
                               [this](const ToolRunState<ToolBatchTally>&) {
                                   ended = true;  // the page's own state
                                   ++calls_->ends;
                               }},
                          [](const ToolBatchTally& tally) { return QStringLiteral("all %1 failed").arg(tally.failedCount); }),
            this);
    }

    std::optional<ToolRunJob<ToolBatchTally>> job(bool goesOn, bool folderFails, std::shared_ptr<Gate> gate)
    {
        // A run that goes on without its page reads a copy of the list; one that stops reads the page's.
        const QStringList snapshot = files;
        ToolBatchSteps<QString, FileReply> steps{
            .count = [this, goesOn, snapshot] { return int(goesOn ? snapshot.size() : files.size()); },
            .fileAt = [this, goesOn, snapshot](int index) { return toolBatchItemAt(goesOn ? snapshot : files, index); },
            .setUp = [folderFails](ToolRunContext) -> QCoro::Task<std::optional<QString>> {
                co_return folderFails ? std::optional<QString>(QStringLiteral("no folder")) : std::nullopt;
            },
            .work = [calls = calls_, gate](QString name, ToolRunContext) {
                ++calls->works;
                return workOn(name, gate);
            },
            .failureOf = [](const FileReply& reply) { return reply.failure; },
            .outputOf = [](const FileReply& reply) { return reply.written; },
            .failedItem = [](const QString& name, const QString& reason) { return name + QStringLiteral(": ") + reason; },
            .progressText = [](const ToolBatchTally& tally) { return QStringLiteral("%1/%2").arg(tally.processedCount).arg(tally.totalCount); },
            .onStarted = [this](const ToolBatchTally& tally) {
                shownTotal = tally.totalCount;
                ++calls_->starts;
            },
            .onFileStarted = [this](int index, const ToolBatchTally&) { calls_->filesStarted.append(index); },
            .onFileEnded = [this](const ToolBatchFileEnd<QString, FileReply>& end) {
                shownDone = end.tally.processedCount;
                calls_->filesEnded.append(end.index);
                calls_->threw.append(end.result == nullptr);
                if (afterFileEnded) {
                    afterFileEnded(end.index);
                }
                EXPECT_EQ(end.item, files.value(end.index));
                EXPECT_EQ(end.failure.has_value(), end.result == nullptr || end.result->failure.has_value());
            },
            .goesOnWithoutPage = goesOn};
        return toolBatchJob<QString, FileReply>(std::move(steps));
    }

    QStringList files;
    ToolRun<ToolBatchTally>* run = nullptr;
    std::function<void(int index)> afterFileEnded;
    int shownTotal = 0;
    int shownDone = 0;
    bool ended = false;

private:
    std::shared_ptr<BatchCalls> calls_;
};

TEST(ToolBatchRun, EachEndGivesTheSummaryItsTallyAndAGonePageIsNeverCalled)
{
    enum class Step { nothing, cancelAtOnce, cancelWhileTheFirstWaits, cancelInTheTurnBeforeTheSecond, emptyTheList, goWhileTheFirstWaits };
    struct Case {
        const char* name;
        QStringList files;
        Step step = Step::nothing;
        bool goesOn = false;
        bool folderFails = false;
        ToolBatchEnd end = ToolBatchEnd::none;  // for a page that stays
        int works = 0;
        int succeeded = 0;
        QStringList failedItems;
        QStringList outputs;
        QString failure;  // the run's, when it fails
    };
    const QString thrown = QStringLiteral("throw: ") + publicErrorMessage(std::make_exception_ptr(std::runtime_error("x")));
    const QString generic = publicErrorMessage(std::exception_ptr());
    const Case cases[] = {
        {.name = "all done", .files = {"ok1", "ok2"}, .end = ToolBatchEnd::allDone, .works = 2, .succeeded = 2, .outputs = {"ok1.out", "ok2.out"}},
        {.name = "some failed, the run going on past them", .files = {"ok1", "bad", "ok2"}, .end = ToolBatchEnd::someFailed, .works = 3,
         .succeeded = 2, .failedItems = {"bad: unreadable"}, .outputs = {"ok1.out", "ok2.out"}},
        {.name = "all failed: the run fails with the page's words and keeps its tally", .files = {"bad", "bad2"},
         .end = ToolBatchEnd::allFailed, .works = 2, .failedItems = {"bad: unreadable", "bad2: unreadable"}, .failure = "all 2 failed"},
        {.name = "a work that throws fails its file alone", .files = {"throw", "ok1"}, .end = ToolBatchEnd::someFailed, .works = 2,
         .succeeded = 1, .failedItems = {thrown}, .outputs = {"ok1.out"}},
        {.name = "a call whose owner went fails the run with the generic text", .files = {"ok1", "gone", "ok2"},
         .end = ToolBatchEnd::failed, .works = 2, .failure = generic},
        {.name = "cancelled at once: no file starts", .files = {"ok1", "ok2"}, .step = Step::cancelAtOnce, .end = ToolBatchEnd::cancelled},
        {.name = "cancelled: the file under way finishes, no other starts", .files = {"wait", "ok2", "ok3"},
         .step = Step::cancelWhileTheFirstWaits, .end = ToolBatchEnd::cancelled, .works = 1, .succeeded = 1, .outputs = {"wait.out"}},
        {.name = "cancelled in the turn before the second file: it never starts", .files = {"ok1", "ok2", "ok3"},
         .step = Step::cancelInTheTurnBeforeTheSecond, .end = ToolBatchEnd::cancelled, .works = 1, .succeeded = 1, .outputs = {"ok1.out"}},
        {.name = "a folder that cannot be made", .files = {"ok1"}, .folderFails = true, .end = ToolBatchEnd::failed, .failure = "no folder"},
        {.name = "the list emptied before the first file's turn", .files = {"ok1", "ok2"}, .step = Step::emptyTheList,
         .end = ToolBatchEnd::nothingDone},
        {.name = "the page gone mid-run: the run stops before the next file", .files = {"wait", "ok1", "ok2"},
         .step = Step::goWhileTheFirstWaits, .works = 1},
        {.name = "the page gone mid-run: a run that goes on works every file", .files = {"wait", "ok1", "ok2"},
         .step = Step::goWhileTheFirstWaits, .goesOn = true, .works = 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto calls = std::make_shared<BatchCalls>();
        auto gate = std::make_shared<Gate>();
        auto page = std::make_unique<BatchPage>(c.files, c.goesOn, c.folderFails, calls, gate);
        ToolRun<ToolBatchTally>* run = page->run;
        if (c.step == Step::cancelInTheTurnBeforeTheSecond) {
            // A click handled in the turn the run waits before the next file.
            page->afterFileEnded = [run](int) { QMetaObject::invokeMethod(run, [run] { run->cancel(); }, Qt::QueuedConnection); };
        }
        ASSERT_TRUE(run->start());
        // Every file waits its turn of the event loop: none has started yet.
        EXPECT_TRUE(calls->filesStarted.isEmpty());
        if (c.step == Step::cancelAtOnce) {
            run->cancel();
        } else if (c.step == Step::cancelWhileTheFirstWaits) {
            ASSERT_TRUE(pumpUntil([&] { return calls->works == 1; }));
            run->cancel();
        } else if (c.step == Step::emptyTheList) {
            page->files.clear();
        } else if (c.step == Step::goWhileTheFirstWaits) {
            ASSERT_TRUE(pumpUntil([&] { return calls->works == 1; }));
            page.reset();
        }
        gate->open();
        if (!page) {
            // Every file the run will work is worked once the gate opens; then nothing more comes.
            ASSERT_TRUE(pumpUntil([&] { return calls->works == c.works; }));
            for (int turn = 0; turn < 20; ++turn) {
                QCoreApplication::processEvents();
            }
            EXPECT_EQ(calls->works, c.works);
            EXPECT_EQ(calls->filesStarted, QList<int>{0});
            EXPECT_TRUE(calls->filesEnded.isEmpty());
            EXPECT_EQ(calls->ends, 0);
            continue;
        }
        ASSERT_TRUE(pumpUntil([&] { return run->status().isOver(); }));
        EXPECT_EQ(toolBatchEndOf(run->state()), c.end);
        const bool fails = c.end == ToolBatchEnd::failed || c.end == ToolBatchEnd::allFailed;
        EXPECT_EQ(run->status().phase, fails                               ? ToolRunPhase::failed
                                       : c.end == ToolBatchEnd::cancelled ? ToolRunPhase::cancelled
                                                                           : ToolRunPhase::done);
        EXPECT_EQ(run->status().failure, c.failure);
        EXPECT_EQ(calls->works, c.works);
        EXPECT_EQ(calls->ends, 1);
        EXPECT_TRUE(page->ended);
        EXPECT_EQ(calls->starts, 1);
        QList<int> reached;
        for (int index = 0; index < c.works; ++index) {
            reached.append(index);
        }
        // The page was told of each file it reached, as it started it.
        EXPECT_EQ(calls->filesStarted, reached);
        if (c.end == ToolBatchEnd::failed) {
            continue;
        }
        ASSERT_TRUE(run->result().has_value());
        const ToolBatchTally& tally = *run->result();
        EXPECT_EQ(tally.processedCount, c.works);
        EXPECT_EQ(tally.successCount, c.succeeded);
        EXPECT_EQ(tally.failedCount, c.works - c.succeeded);
        EXPECT_EQ(tally.failedItems, c.failedItems);
        EXPECT_FALSE(tally.failedItems.join(QString()).contains(QStringLiteral("secret")));
        EXPECT_EQ(tally.outputs, c.outputs);
        // ... and as it ended.
        EXPECT_EQ(calls->filesEnded, reached);
        if (c.step != Step::emptyTheList) {
            EXPECT_EQ(tally.totalCount, int(c.files.size()));
        }
        EXPECT_EQ(calls->threw.count(true), c.files.first() == QLatin1String("throw") ? 1 : 0);
        EXPECT_EQ(page->shownTotal, int(c.files.size()));
        EXPECT_EQ(page->shownDone, c.works);
        // The progress line of the last file told (a cancelling run tells none).
        if (c.works > 0 && c.end != ToolBatchEnd::cancelled) {
            EXPECT_EQ(run->status().progress.text, QStringLiteral("%1/%2").arg(c.works).arg(c.files.size()));
        }
    }
}

TEST(ToolBatchRun, FilesAddedDuringARunJoinIt)
{
    auto calls = std::make_shared<BatchCalls>();
    auto gate = std::make_shared<Gate>();
    BatchPage page({"wait", "ok1"}, false, false, calls, gate);
    ASSERT_TRUE(page.run->start());
    ASSERT_TRUE(pumpUntil([&] { return calls->works == 1; }));
    page.files.append(QStringLiteral("ok2"));
    gate->open();
    ASSERT_TRUE(pumpUntil([&] { return page.run->status().isOver(); }));
    ASSERT_TRUE(page.run->result().has_value());
    EXPECT_EQ(page.run->result()->outputs, (QStringList{"wait.out", "ok1.out", "ok2.out"}));
    EXPECT_EQ(page.run->result()->totalCount, 3);
}

TEST(ToolBatchRun, FailedItemsAreShortenedAfterTheFirstThree)
{
    EXPECT_EQ(shortFailedItems({}), QString());
    EXPECT_EQ(shortFailedItems({"a", "b", "c"}), QStringLiteral("a, b, c"));
    EXPECT_EQ(shortFailedItems({"a", "b", "c", "d"}), QStringLiteral("a, b, c..."));
    EXPECT_EQ(shortFailedItems({"a", "b"}, 1), QStringLiteral("a..."));
}

// A batch page words its failed-items line once, when its run ends; a language switch then looks
// the line up again, and the reasons inside it must follow, not only its label.
TEST(ToolBatchRun, AFailedItemsLineShownBeforeALanguageSwitchFollowsItWhole)
{
    struct Case {
        const char* name;
        int failed;
        const char* english;
    };
    const Case cases[] = {
        {"one file", 1, "Failed: a.png: Compression failed"},
        {"three files", 3, "Failed: a.png: Compression failed, b.png: Failed, c.png: Compression failed"},
        {"more than three", 4, "Failed: a.png: Compression failed, b.png: Failed, c.png: Compression failed..."},
    };
    const QStringList names{"a.png", "b.png", "c.png", "d.png"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList items;
        for (int i = 0; i < c.failed; ++i) {
            const QString reason = i % 2 == 0 ? tr(QStringLiteral("image_tools.compress.failed_short"), QStringLiteral("压缩失败"))
                                              : tr(QStringLiteral("image_tools.batch_watermark.process_failed"), QStringLiteral("处理失败"));
            items.append(failedItemText(names[i], reason));
        }
        const QString shown = tr(QStringLiteral("image_tools.common.failed_items"), QStringLiteral("失败项: {items}"),
                                 {{QStringLiteral("items"), shortFailedItems(items)}});
        EXPECT_TRUE(shown.startsWith(QStringLiteral("失败项: a.png: 压缩失败"))) << shown.toStdString();
        setEffectiveTranslationTable(testing::waitForTask(I18nService::load(brivanta::common::LANGUAGE_EN_US)));
        EXPECT_EQ(TranslatedTexts::retranslate(shown).value_or(shown).toStdString(), c.english);
        setEffectiveTranslationTable(nullptr);
    }
}

}  // namespace
}  // namespace tolvane
