/*
 * Folds the events of one install stream into a log, a step count and a final state that a view
 * can read at any time. apply() takes the events in order, and fail() or endOfStream() takes the
 * way the stream closed. All three return whether the caller should react to an end, and finished_
 * and failed_ together decide that: finished_ stops further events, failed_ makes the result
 * final.
 */
#include "features/environment/software/presentation/software_install_progress.h"

#include "core/i18n/tr.h"
#include "core/i18n/tr_literal.h"

#include <algorithm>

namespace tolvane {

namespace env = brivanta::facade::environment;

namespace {

QString text(const std::string& value)
{
    return QString::fromStdString(value);
}

QString commandLine(const env::SoftwareInstallStep& step)
{
    QStringList args;
    for (const std::string& arg : step.args()) {
        args << text(arg);
    }
    return text(step.command()) + QLatin1Char(' ') + args.join(QLatin1Char(' '));
}

} // namespace

// Step 2 of 5 gives 0.4. The clamp holds a step index beyond the total at 1.0, and a total of 0
// returns early, before the division.
std::optional<double> SoftwareInstallProgress::fraction() const
{
    if (totalSteps_ <= 0) {
        return std::nullopt;
    }
    return std::clamp(double(currentStep_) / double(totalSteps_), 0.0, 1.0);
}

QStringList SoftwareInstallProgress::logEntriesFor(const env::SoftwareInstallEvent& event)
{
    switch (event.type()) {
    case env::SOFTWARE_INSTALL_EVENT_TYPE_STARTED:
        return {QStringLiteral("START: ") + text(event.message())};
    case env::SOFTWARE_INSTALL_EVENT_TYPE_STEP_STARTED:
        // The title is appended after the arg() calls, so a "%1" inside it is not taken for a
        // placeholder.
        return {QStringLiteral("[%1/%2] ").arg(event.step_index()).arg(event.total_steps()) + text(event.step().title()),
            QStringLiteral("  ") + commandLine(event.step())};
    case env::SOFTWARE_INSTALL_EVENT_TYPE_STEP_SUCCEEDED: {
        QStringList entries{QStringLiteral("OK: ") + text(event.result().message())};
        if (!event.result().stdout().empty()) {
            entries << text(event.result().stdout());
        }
        return entries;
    }
    case env::SOFTWARE_INSTALL_EVENT_TYPE_STEP_FAILED: {
        QStringList entries{QStringLiteral("FAILED: ") + text(event.error_message())};
        if (!event.result().stderr().empty()) {
            entries << text(event.result().stderr());
        }
        return entries;
    }
    case env::SOFTWARE_INSTALL_EVENT_TYPE_COMPLETED:
        return {event.success() ? QStringLiteral("COMPLETED") : QStringLiteral("COMPLETED WITH ERROR")};
    default:
        return {text(event.message())};
    }
}

bool SoftwareInstallProgress::apply(const env::SoftwareInstallEvent& event)
{
    if (finished_) {
        return false;
    }
    // Checked before any counter or message changes. The refused step is logged first, so the user
    // sees which command stopped the run. An empty confirmed plan matches nothing and refuses the
    // first step.
    if (confirmed_ && event.type() == env::SOFTWARE_INSTALL_EVENT_TYPE_STEP_STARTED
        && !stepInPlan(event.step(), *confirmed_)) {
        logLines_ << logEntriesFor(event);
        finishFailed(tr(QStringLiteral("environment.software.step_not_confirmed"),
            QStringLiteral("ERROR: 此步骤不在已确认的安装计划中，安装已停止")));
        return true;
    }
    totalSteps_ = event.total_steps();
    // An index of 0, the protobuf default for an unset field, keeps the last known step so the bar
    // does not fall back.
    if (event.step_index() > 0) {
        currentStep_ = event.step_index();
    }
    if (!event.message().empty()) {
        statusMessage_ = text(event.message());
    }
    logLines_ << logEntriesFor(event);
    // A failed step is only logged here; the run goes on until its completion event.
    if (event.type() != env::SOFTWARE_INSTALL_EVENT_TYPE_COMPLETED) {
        return false;
    }
    // failed_ stays false even if the completion reports an error, so fail() can still end the run
    // again.
    finished_ = true;
    success_ = event.success();
    currentStep_ = totalSteps_;
    return true;
}

// Leaves the step counters alone, so the bar stays where the run stopped.
void SoftwareInstallProgress::finishFailed(const QString& entry)
{
    finished_ = true;
    success_ = false;
    failed_ = true;
    statusMessage_ = t("environment.software.install_failed", "安装失败");
    logLines_ << entry;
}

bool SoftwareInstallProgress::fail(const QString& errorText)
{
    // Tests failed_, not finished_: a stream error after completion must still overturn the
    // result.
    if (failed_) {
        return false;
    }
    finishFailed(QStringLiteral("ERROR: ") + errorText);
    return true;
}

bool SoftwareInstallProgress::endOfStream()
{
    if (finished_) {
        return false;
    }
    // Closed before the completion event: the install was cut short, whatever its steps said.
    finishFailed(t("environment.software.install_cut_short", "ERROR: 安装在完成前中断"));
    return true;
}

} // namespace tolvane
