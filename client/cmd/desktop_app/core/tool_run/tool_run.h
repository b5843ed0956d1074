#pragma once

// One run of a tool page, from its start button to its end: the output dialog, a free output name
// claimed (never an existing file, never an input) and held while the work goes on, the work with
// its progress and, when offered, a cancel, and then exactly one of three ends, whatever throws on
// the way: done with its result, failed with a public reason (never an exception's own text), or
// cancelled. The page makes the run in its constructor as its child and never awaits it: what a
// start does is read from the page at that moment (its ToolRunSpec's `prepare`), and what follows
// comes back through the ToolRunSpec's callbacks, called only while the run, and so its page, is
// alive. The run's coroutine holds only a guard to the run itself. The run bar, the progress block
// and the result card take the run and follow its phases; a second start while one runs is refused.
//
//   run_ = new ToolRun<Reply>({.texts = {.start = tr(..., "Convert"), .busy = tr(..., "Converting...")},
//                              .prepare = [this] { return job(); }, .failureOf = failureOf, .shown = shown}, this);
//   ToolRunJob<Reply> job() { return {.wantedOutput = [in = input_](const QString&) { return outputFor(in); },
//                                      .inputs = {input_}, .work = [call = call()](ToolRunContext run) { return call(run.output()); }}; }

#include "core/file/output/free_output_name.h"
#include "core/state/notifier.h"
#include "core/tool_run/tool_result_content.h"
#include "core/tool_run/tool_run_status.h"
#include "core/i18n/heap_after_release.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace tolvane {

// What a cancel does once the work runs (before it, a cancel always ends the run at once).
enum class ToolRunCancel {
    none,         // not offered while the work runs
    abandon,      // the run ends cancelled at once; the work goes on unseen and its result is dropped
    cooperative,  // the run is cancelling until the work, watching isCancelRequested(), returns
};

// The run's own words, as the page gives them (translated).
struct ToolRunTexts {
    QString start;       // the start button
    QString busy;        // the start button while the run goes
    QString glyph;       // the start button's glyph
    QString busyGlyph;   // its glyph while the run goes; empty: the same glyph
    QString cancel;      // the cancel button
    QString progress;    // the progress line while the work tells none
    QString noFreeName;  // the failure when every numbered output name is taken
};

class ToolRunBase;

// Held by a work while it waits on a call it can stop (see ToolRunContext::whenCancelled); the
// watch ends with it.
class ToolRunCancelWatch {
public:
    ToolRunCancelWatch() = default;
    ToolRunCancelWatch(ToolRunCancelWatch&&) = default;
    ToolRunCancelWatch& operator=(ToolRunCancelWatch&&) = delete;
    ~ToolRunCancelWatch();

private:
    friend class ToolRunContext;
    QMetaObject::Connection cancelled_;
    QMetaObject::Connection gone_;
};

// What the work is given: where its output goes, its progress and whether it should stop. A copy
// outlives the run safely: once the run is over or gone, progress goes nowhere and a cancel is
// asked for. Use it on the UI thread.
class ToolRunContext {
public:
    const QString& chosen() const { return chosen_; }  // what the output dialog gave
    const QString& output() const { return output_; }  // the claimed free path
    bool isCancelRequested() const;
    // Calls `stop` once when this run is cancelled, or goes with its page, for as long as the
    // watch is held: a work that waits on a call it can stop (a recognition) stops it so, without
    // sharing the call with its page. At once when the run is over already.
    [[nodiscard]] ToolRunCancelWatch whenCancelled(std::function<void()> stop) const;
    // The run, and so its page, is gone: work that goes on past it tells nobody.
    bool isGone() const { return !run_; }
    void setProgress(std::optional<double> fraction, const QString& text = {}) const;

private:
    friend class ToolRunBase;
    ToolRunContext(ToolRunBase* run, int number, QString chosen, QString output);

    QPointer<ToolRunBase> run_;
    int number_ = 0;
    QString chosen_;
    QString output_;
};

// The run without its result type: what the bar, the progress block and the result card read.
class ToolRunBase : public NotifierBase {
public:
    virtual const ToolRunStatus& status() const = 0;
    const ToolRunTexts& texts() const { return texts_; }
    ToolRunCancel cancelMode() const { return cancelMode_; }

    // Starts a run as the page is now; false when refused: one runs, the page is not ready, or
    // the page's `prepare` gave nothing.
    virtual bool start() = 0;
    // Ends a choosing or claiming run at once; while the work runs, as its ToolRunSpec's `cancel` says.
    void cancel();
    // Whether the page has what a run needs; the start button follows it.
    void setReady(bool ready);
    // An ended run back to idle, as when the page clears its input; nothing while one runs.
    void reset();
    // A start the page refuses with a reason to show: the run ends failed at once. For a
    // `prepare` that finds the page cannot run (no connection, say).
    void refuse(const QString& reason);
    // What the result card shows now: nothing before an end or after a cancel.
    virtual std::optional<ToolResultContent> shownEnd() const = 0;

    // The public reason of a failure the work or a step threw, logged with its own text; for what
    // no public reason is known of (a call whose owner went, say), the generic failure text.
    static QString thrownReason(const std::exception_ptr& error);

protected:
    ToolRunBase(ToolRunTexts texts, ToolRunCancel cancel, QObject* owner);

    virtual void replaceStatus(ToolRunStatus next) = 0;
    // Tells the page of the end the status now shows.
    virtual void announceEnd() = 0;
    // The next run's number, or none when a start is refused now.
    std::optional<int> begin();
    bool isCurrent(int run) const { return status().run == run && status().isBusy(); }
    // The status as run `run` goes on from it: a new run starts from nothing of the one before.
    ToolRunStatus stepOf(int run) const;
    void enter(int run, ToolRunPhase phase);
    void enterRunning(int run, const QString& chosen, const QString& output);
    ToolRunContext contextOf(int run, const QString& chosen, const QString& output) { return {this, run, chosen, output}; }
    // The status of an end (failure: its reason; a blank one reads as the generic failure text).
    ToolRunStatus ended(ToolRunPhase phase, const QString& failure) const;

private:
    friend class ToolRunContext;
    void report(int run, ToolRunProgress progress);

    ToolRunTexts texts_;
    ToolRunCancel cancelMode_;
};

// Everything a start needs, read from the page as it is at that moment; it may capture copies of
// the page's settings and services that outlive the page, never the page. The run keeps the job
// until its work has ended; a work coroutine still copies what it reads after its first wait into
// locals, as a lambda's captures are not part of its coroutine.
template <class Result>
struct ToolRunJob {
    // Asks where the output goes (a folder or save dialog); none: nothing to ask. No answer
    // cancels the run.
    std::function<QCoro::Task<std::optional<QString>>()> chooseOutput;
    // The answer the page already has (a folder chosen before): the dialog is not asked and
    // the run goes on with this, as if it had been answered.
    std::optional<QString> chosen;
    // Takes the answer as the page's choice for later runs; called only while the page is there.
    std::function<void(const QString& chosen)> onChosen;
    // The output wanted for the answer (empty without a dialog); none: no name is claimed.
    std::function<QString(const QString& chosen)> wantedOutput;
    QStringList inputs;  // never taken as the output
    std::function<QCoro::Task<Result>(ToolRunContext run)> work;
};

template <class Result>
struct ToolRunState {
    ToolRunStatus status;
    // What the work returned: once done; after a cancel, what a cooperative work returned; after
    // a failure, the result that failureOf called one (a batch's tally, whose files the summary
    // still tells). Read it by the phase: a failed end may hold one.
    std::optional<Result> result;

    // A result comes only with the end of its run, so the status tells every change.
    bool operator==(const ToolRunState& other) const { return status == other.status; }
};

template <class Result>
struct ToolRunSpec {
    ToolRunTexts texts;
    ToolRunCancel cancel = ToolRunCancel::none;
    // The job of a start; none refuses it (after telling the user, or with refuse()).
    std::function<std::optional<ToolRunJob<Result>>()> prepare;
    // A result that is a failure (a reply saying so): its reason as shown; none: done. The
    // result stays in the state at that failed end.
    std::function<std::optional<QString>(const Result& result)> failureOf;
    // The words of a failure thrown on the way, given its public reason; none: the reason alone.
    std::function<QString(const QString& reason)> thrownText;
    // The result card's content once done; a failure shows its reason unless this says otherwise.
    std::function<std::optional<ToolResultContent>(const ToolRunState<Result>& state)> shown;
    // Called once at each end (a refused start's and a cancel's too), after the state shows it,
    // while the page is there.
    std::function<void(const ToolRunState<Result>& state)> onEnd;
};

template <class Result>
class ToolRun final : public ToolRunBase {
public:
    ToolRun(ToolRunSpec<Result> spec, QObject* owner) : ToolRunBase(spec.texts, spec.cancel, owner), spec_(std::move(spec)) {}

    const ToolRunState<Result>& state() const { return state_; }
    const ToolRunStatus& status() const override { return state_.status; }
    const std::optional<Result>& result() const { return state_.result; }

    bool start() override;
    std::optional<ToolResultContent> shownEnd() const override;

protected:
    void replaceStatus(ToolRunStatus next) override
    {
        // A result stays only with the end of its own run.
        const bool keep = next.isOver() && next.run == state_.status.run;
        setState({std::move(next), keep ? state_.result : std::nullopt});
    }
    void announceEnd() override
    {
        if (spec_.onEnd) {
            spec_.onEnd(state_);
        }
    }

private:
    // How the coroutine ended, told to the page once it is out of its try block, so that a page
    // callback's own exception is reported rather than taken for the run's failure.
    struct Ending {
        ToolRunPhase phase = ToolRunPhase::failed;
        QString failure;
        std::optional<Result> result;
    };

    void setState(ToolRunState<Result> next)
    {
        if (next == state_) {
            return;
        }
        state_ = std::move(next);
        emit changed();
    }
    QCoro::Task<void> drive(int run, ToolRunJob<Result> job);
    void finish(int run, Ending ending);

    ToolRunSpec<Result> spec_;
    ToolRunState<Result> state_;
};

// Runs a started run's coroutine to its end; its errors are the run's own (launched unawaited).
void launchToolRun(QCoro::Task<void> task);

template <class Result>
bool ToolRun<Result>::start()
{
    const std::optional<int> run = begin();
    if (!run) {
        return false;
    }
    std::optional<ToolRunJob<Result>> job;
    try {
        job = spec_.prepare ? spec_.prepare() : std::nullopt;
    } catch (...) {
        const QString reason = thrownReason(std::current_exception());
        refuse(spec_.thrownText ? spec_.thrownText(reason) : reason);
        return false;
    }
    if (!job || !job->work) {
        return false;
    }
    // The coroutine's first step, before its first wait, numbers the status with this run.
    launchToolRun(drive(*run, std::move(*job)));
    return true;
}

template <class Result>
QCoro::Task<void> ToolRun<Result>::drive(int run, ToolRunJob<Result> job)
{
    const QPointer<ToolRun> self(this);
    // Held until the work ends, past a cancel that stopped waiting for it: the name is written.
    std::shared_ptr<OutputNameClaim> claim;
    Ending ending;
    try {
        QString chosen = job.chosen.value_or(QString());
        if (job.chooseOutput && !job.chosen) {
            enter(run, ToolRunPhase::choosingOutput);
            auto choosing = job.chooseOutput();
            const std::optional<QString> answer = co_await std::move(choosing);
            if (!self || !isCurrent(run)) {
                co_return;
            }
            if (!answer) {
                finish(run, {.phase = ToolRunPhase::cancelled});
                co_return;
            }
            chosen = *answer;
            if (job.onChosen) {
                job.onChosen(chosen);
                if (!self || !isCurrent(run)) {
                    co_return;
                }
            }
        }
        QString output;
        if (job.wantedOutput) {
            enter(run, ToolRunPhase::claimingName);
            auto claiming = claimFreeOutputName(job.wantedOutput(chosen), job.inputs);
            claim = co_await std::move(claiming);
            if (!self || !isCurrent(run)) {
                co_return;
            }
            if (!claim) {
                finish(run, {.phase = ToolRunPhase::failed, .failure = texts().noFreeName});
                co_return;
            }
            output = claim->path();
        }
        enterRunning(run, chosen, output);
        auto working = job.work(contextOf(run, chosen, output));
        Result result = co_await std::move(working);
        if (!self || !isCurrent(run)) {
            co_return;  // the page went, or a cancel stopped waiting
        }
        if (status().phase == ToolRunPhase::cancelling) {
            ending = {.phase = ToolRunPhase::cancelled, .result = std::move(result)};
        } else if (std::optional<QString> failure = spec_.failureOf ? spec_.failureOf(result) : std::nullopt) {
            ending = {.phase = ToolRunPhase::failed, .failure = std::move(*failure), .result = std::move(result)};
        } else {
            ending = {.phase = ToolRunPhase::done, .result = std::move(result)};
        }
    } catch (...) {
        const QString reason = thrownReason(std::current_exception());
        if (!self || !isCurrent(run)) {
            co_return;
        }
        if (status().phase == ToolRunPhase::cancelling) {
            ending = {.phase = ToolRunPhase::cancelled};
        } else {
            ending = {.phase = ToolRunPhase::failed, .failure = spec_.thrownText ? spec_.thrownText(reason) : reason};
        }
    }
    finish(run, std::move(ending));
}

template <class Result>
void ToolRun<Result>::finish(int run, Ending ending)
{
    if (!isCurrent(run)) {
        return;
    }
    setState({ended(ending.phase, ending.failure), std::move(ending.result)});
    announceEnd();
    // What the work freed on its worker (files read whole, pictures decoded) goes back to the system.
    giveBackAfterRelease();
}

template <class Result>
std::optional<ToolResultContent> ToolRun<Result>::shownEnd() const
{
    const ToolRunPhase phase = status().phase;
    if (phase != ToolRunPhase::done && phase != ToolRunPhase::failed) {
        return std::nullopt;
    }
    if (spec_.shown) {
        if (std::optional<ToolResultContent> shown = spec_.shown(state_)) {
            return shown;
        }
    }
    if (phase == ToolRunPhase::failed) {
        return ToolResultContent{.success = false, .message = status().failure};
    }
    return std::nullopt;
}

}  // namespace tolvane
