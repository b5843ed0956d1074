#pragma once

// A tool run over a list of files, one after another, as the work of a ToolRun<ToolBatchTally>:
// before each file the event loop turns once and a cancel is read (the file under way always
// finishes), the file is worked on, a failure (or a throw) is counted and listed and the run goes
// on, and the tally it returns is what the end's summary tells: all done, some failed (and which),
// all failed (the run then ends failed), or cancelled after so many. The page gives only what is
// its own: its list, the step of one file and its words; it is told of each file while it is
// there, and, unless the run goes on without it, its leaving stops the run before the next file.
//
//   run_ = new ToolRun<ToolBatchTally>(toolBatchSpec({.texts = ..., .prepare = [this] { return job(); }}, allFailedWords), this);
//   ToolRunJob<ToolBatchTally> job = toolBatchJob<QString, CleanReply>(
//       {.count = [paths] { return int(paths.size()); },
//        .fileAt = [paths](int index) { return toolBatchItemAt(paths, index); },
//        .work = [](QString path, ToolRunContext) { return clean(path); },
//        .failureOf = [](const CleanReply& reply) { return reply.success ? std::nullopt : reply.error; },
//        .onFileEnded = [this](const ToolBatchFileEnd<QString, CleanReply>& end) { mark(end.index, end.failure); }});
//   switch (toolBatchEndOf(run_->state())) { case ToolBatchEnd::someFailed: ...; }

#include "core/async/event_loop_turn.h"
#include "core/async/owner_gone.h"
#include "core/tool_run/tool_run.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>

namespace tolvane {

// What a batch run did with the files it reached.
struct ToolBatchTally {
    int totalCount = 0;      // the files of the list, as last read
    int processedCount = 0;  // those finished, one way or the other
    int successCount = 0;
    int failedCount = 0;
    QStringList failedItems;  // a line per failed file, as the page words it
    QStringList outputs;      // what the successes wrote, in their order (those that name it)
    // Why the run could not begin on its files (its output folder, say); the run ends failed with it.
    std::optional<QString> failure;
};

// The end of a batch run, as its summary tells it.
enum class ToolBatchEnd {
    none,         // not over, or cancelled before its first file (no folder chosen): nothing to tell
    failed,       // the run could not go on (its folder, a call whose owner went); its status holds the reason
    nothingDone,  // done without reaching a file (the list was emptied meanwhile)
    allDone,
    someFailed,
    allFailed,  // the run failed: every file it reached failed, the tally lists them
    cancelled,  // stopped between files; the tally says how far it got
};

ToolBatchEnd toolBatchEndOf(const ToolRunState<ToolBatchTally>& state);

// `spec` as a batch run's: it ends failed when it could not begin on its files (the tally's
// failure), and when every file it reached failed, with `allFailed`'s words for that (none: the
// generic failure text); the tally stays with a failed end, for the summary.
ToolRunSpec<ToolBatchTally> toolBatchSpec(ToolRunSpec<ToolBatchTally> spec,
                                          std::function<QString(const ToolBatchTally& tally)> allFailed);

// The first `shown` failed items joined by ", ", with "..." when there are more. The line is
// joined as a text of the tables (translated_texts.h), so the reasons in it follow a language
// switch.
QString shortFailedItems(const QStringList& items, int shown = 3);
// "name: reason", a failed file's line, whose reason follows a language switch too.
QString failedItemText(const QString& name, const QString& reason);

// The item at `index` of a list the page holds; none past its end.
template <class List>
std::optional<typename List::value_type> toolBatchItemAt(const List& list, int index)
{
    if (index < 0 || index >= list.size()) {
        return std::nullopt;
    }
    return list.at(index);
}

// How one file ended, as the page is told it.
template <class Item, class Result>
struct ToolBatchFileEnd {
    int index = 0;
    const Item& item;                // as its work took it
    const Result* result = nullptr;  // null when its work threw
    std::optional<QString> failure;  // why it failed; none: it succeeded
    const ToolBatchTally& tally;     // already counting it
};

// The page's part of a batch run. The `on…` calls are made only while the page is there. So are
// the others, but for `failureOf`, `outputOf` and `failedItem`, which read only what they are
// given: `count` and `fileAt` may read the page's own list. A run that goes on without its page
// calls `count`, `fileAt`, `setUp` and `work` after it has gone: they then hold copies instead.
template <class Item, class Result>
struct ToolBatchSteps {
    std::function<int()> count;  // the files the list holds now
    // The file at `index` as the list holds it now, read as its turn comes; none: the list ends
    // before it (it was emptied meanwhile).
    std::function<std::optional<Item>(int index)> fileAt;
    // Made ready before the first file (its output folder, say); a reason when it cannot be.
    std::function<QCoro::Task<std::optional<QString>>(ToolRunContext run)> setUp;
    // One file's work. A throw fails that file with its public reason, and the run goes on.
    std::function<QCoro::Task<Result>(Item item, ToolRunContext run)> work;
    // A result that is a failure: its reason; none: the file succeeded.
    std::function<std::optional<QString>(const Result& result)> failureOf;
    // What a success wrote; none: it names nothing.
    std::function<std::optional<QString>(const Result& result)> outputOf;
    // The failed list's line for a file and its reason; none: the reason itself.
    std::function<QString(const Item& item, const QString& reason)> failedItem;
    // The run's progress line, told as each file starts and ends; none: no line is told.
    std::function<QString(const ToolBatchTally& tally)> progressText;
    // Told once the list is counted, before `setUp`.
    std::function<void(const ToolBatchTally& tally)> onStarted;
    std::function<void(int index, const ToolBatchTally& tally)> onFileStarted;
    std::function<void(const ToolBatchFileEnd<Item, Result>& end)> onFileEnded;
    // The run writes every file even after its page has gone (nobody is left to cancel it).
    bool goesOnWithoutPage = false;
};

template <class Item, class Result>
QCoro::Task<ToolBatchTally> runToolBatch(ToolBatchSteps<Item, Result> steps, ToolRunContext run)
{
    ToolBatchTally tally;
    // Whether the list may still be read: the page is there, or the run goes on without it.
    const auto readable = [&steps, &run] { return steps.goesOnWithoutPage || !run.isGone(); };
    // A page that went asks for no stop when the run goes on without it.
    const auto cancelled = [&run] { return !run.isGone() && run.isCancelRequested(); };
    const auto tellProgress = [&steps, &run, &tally] {
        if (steps.progressText) {
            run.setProgress(std::nullopt, steps.progressText(tally));
        }
    };
    tally.totalCount = steps.count();
    if (!run.isGone() && steps.onStarted) {
        steps.onStarted(tally);
    }
    if (steps.setUp) {
        auto settingUp = steps.setUp(run);
        tally.failure = co_await std::move(settingUp);
        if (tally.failure) {
            co_return tally;
        }
    }
    for (int index = 0;; ++index) {
        // A turn of the event loop before each file, even when the one before finished at once:
        // the page repaints, and a cancel pressed meanwhile stops the run before this file.
        co_await nextEventLoopTurn();
        if (!readable() || cancelled()) {
            break;
        }
        tally.totalCount = steps.count();
        if (index >= tally.totalCount) {
            break;
        }
        std::optional<Item> item = steps.fileAt(index);
        if (!item) {
            break;
        }
        if (!run.isGone() && steps.onFileStarted) {
            steps.onFileStarted(index, tally);
        }
        tellProgress();
        std::optional<Result> result;
        std::optional<QString> failure;
        try {
            auto working = steps.work(*item, run);
            result = co_await std::move(working);
            failure = steps.failureOf ? steps.failureOf(*result) : std::nullopt;
        } catch (const OwnerGone&) {
            throw;  // what the step awaited went with its owner: the run unwinds
        } catch (...) {
            failure = ToolRunBase::thrownReason(std::current_exception());
        }
        ++tally.processedCount;
        if (failure) {
            ++tally.failedCount;
            tally.failedItems.append(steps.failedItem ? steps.failedItem(*item, *failure) : *failure);
        } else {
            ++tally.successCount;
            if (std::optional<QString> output = steps.outputOf ? steps.outputOf(*result) : std::nullopt) {
                tally.outputs.append(*output);
            }
        }
        if (readable()) {
            tally.totalCount = steps.count();
        }
        if (!run.isGone() && steps.onFileEnded) {
            steps.onFileEnded({.index = index, .item = *item, .result = result ? &*result : nullptr, .failure = failure, .tally = tally});
        }
        tellProgress();
    }
    co_return tally;
}

// The job of a batch run; the page adds its output choice (a folder dialog) as to any job.
template <class Item, class Result>
ToolRunJob<ToolBatchTally> toolBatchJob(ToolBatchSteps<Item, Result> steps)
{
    return {.work = [steps = std::move(steps)](ToolRunContext run) { return runToolBatch<Item, Result>(steps, std::move(run)); }};
}

}  // namespace tolvane
