#include "core/tool_run/tool_run.h"

#include "core/async/error_text.h"
#include "core/async/guarded_launch.h"
#include "core/async/owner_gone.h"
#include "core/log/tagged_logger.h"
#include "core/services/public_error_message.h"

namespace tolvane {

namespace {

const TaggedLogger& logger()
{
    static const TaggedLogger log(QStringLiteral("ToolRun"));
    return log;
}

}  // namespace

ToolRunContext::ToolRunContext(ToolRunBase* run, int number, QString chosen, QString output)
    : run_(run), number_(number), chosen_(std::move(chosen)), output_(std::move(output))
{
}

bool ToolRunContext::isCancelRequested() const
{
    if (!run_) {
        return true;
    }
    const ToolRunStatus& status = run_->status();
    return status.run != number_ || status.phase != ToolRunPhase::running;
}

ToolRunCancelWatch::~ToolRunCancelWatch()
{
    QObject::disconnect(cancelled_);
    QObject::disconnect(gone_);
}

ToolRunCancelWatch ToolRunContext::whenCancelled(std::function<void()> stop) const
{
    ToolRunCancelWatch watch;
    if (isCancelRequested()) {
        stop();
        return watch;
    }
    // Both connections share the one call, so that it is made once.
    auto once = std::make_shared<std::function<void()>>(std::move(stop));
    const auto fire = [once] {
        if (const std::function<void()> call = std::exchange(*once, nullptr)) {
            call();
        }
    };
    // While the watch is held the work has not returned, so the run leaves `running` only by a
    // cancel (or a later start after one).
    ToolRunBase* run = run_.data();
    watch.cancelled_ = QObject::connect(run, &NotifierBase::changed, run, [context = *this, fire] {
        if (context.isCancelRequested()) {
            fire();
        }
    });
    watch.gone_ = QObject::connect(run, &QObject::destroyed, fire);
    return watch;
}

void ToolRunContext::setProgress(std::optional<double> fraction, const QString& text) const
{
    if (run_) {
        run_->report(number_, {fraction, text});
    }
}

ToolRunBase::ToolRunBase(ToolRunTexts texts, ToolRunCancel cancel, QObject* owner)
    : texts_(std::move(texts)), cancelMode_(cancel)
{
    setParent(owner);
}

std::optional<int> ToolRunBase::begin()
{
    if (!status().canStart()) {
        return std::nullopt;
    }
    return status().run + 1;
}

ToolRunStatus ToolRunBase::stepOf(int run) const
{
    ToolRunStatus next = status();
    if (next.run != run) {
        // What the run before chose, wrote or failed with goes with its end.
        next.run = run;
        next.chosen.clear();
        next.output.clear();
        next.failure.clear();
        next.progress = {};
    }
    return next;
}

void ToolRunBase::enter(int run, ToolRunPhase phase)
{
    ToolRunStatus next = stepOf(run);
    next.phase = phase;
    // Before the work, a cancel only stops waiting for a dialog or the disk.
    next.cancellable = cancelMode_ != ToolRunCancel::none;
    replaceStatus(std::move(next));
}

void ToolRunBase::enterRunning(int run, const QString& chosen, const QString& output)
{
    ToolRunStatus next = stepOf(run);
    next.phase = ToolRunPhase::running;
    next.cancellable = cancelMode_ != ToolRunCancel::none;
    next.chosen = chosen;
    next.output = output;
    next.progress = {};
    replaceStatus(std::move(next));
}

void ToolRunBase::report(int run, ToolRunProgress progress)
{
    if (status().run != run || status().phase != ToolRunPhase::running) {
        return;
    }
    ToolRunStatus next = status();
    next.progress = std::move(progress);
    replaceStatus(std::move(next));
}

ToolRunStatus ToolRunBase::ended(ToolRunPhase phase, const QString& failure) const
{
    ToolRunStatus next = status();
    next.phase = phase;
    next.cancellable = false;
    next.failure.clear();
    if (phase == ToolRunPhase::failed) {
        // A failure is always told with a reason the user can read.
        next.failure = failure.trimmed().isEmpty() ? publicErrorMessage(std::exception_ptr()) : failure;
    }
    return next;
}

void ToolRunBase::cancel()
{
    const ToolRunStatus& now = status();
    if (!now.cancellable) {
        return;
    }
    const bool working = now.phase == ToolRunPhase::running;
    if (working && cancelMode_ == ToolRunCancel::cooperative) {
        ToolRunStatus next = now;
        next.phase = ToolRunPhase::cancelling;
        next.cancellable = false;
        replaceStatus(std::move(next));
        return;
    }
    // The coroutine finds its run over when it resumes, and only lets its claim go then.
    replaceStatus(ended(ToolRunPhase::cancelled, {}));
    announceEnd();
}

void ToolRunBase::setReady(bool ready)
{
    ToolRunStatus next = status();
    next.ready = ready;
    replaceStatus(std::move(next));
}

void ToolRunBase::reset()
{
    if (!status().isOver()) {
        return;
    }
    ToolRunStatus next = ended(ToolRunPhase::idle, {});
    next.chosen.clear();
    next.output.clear();
    next.progress = {};
    replaceStatus(std::move(next));
}

void ToolRunBase::refuse(const QString& reason)
{
    if (status().isBusy()) {
        return;
    }
    ToolRunStatus next = ended(ToolRunPhase::failed, reason);
    next.run = status().run + 1;
    next.chosen.clear();
    next.output.clear();
    next.progress = {};
    replaceStatus(std::move(next));
    announceEnd();
}

QString ToolRunBase::thrownReason(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const OwnerGone&) {
        // What the work awaited went with its owner. When that owner is the page, the run went
        // with it and nobody reads this; another owner fails the run with the generic text.
        logger().w(QStringLiteral("a tool run failed: what it awaited went with its owner"));
        return publicErrorMessage(std::exception_ptr());
    } catch (...) {
    }
    logger().w(QStringLiteral("a tool run failed: ") + describeError(error));
    return publicErrorMessage(error);
}

void launchToolRun(QCoro::Task<void> task)
{
    launchGuarded(std::move(task));
}

}  // namespace tolvane
