/*
 * Turns a protocol report into the UI model or throws, so a model returned from here has passed
 * all the checks below. It goes from single values to relations: state, scalar fields, current
 * step, then the step lists against each other and the state. Nothing is repaired or left out; one
 * bad value refuses the whole report. No state is kept between calls, so whether sequence numbers
 * rise from report to report is not checked here.
 */
#include "core/startup/progress/map_startup_progress.h"

#include <algorithm>
#include <set>

namespace tolvane {

namespace {

namespace bc = brivanta::common;

StartupState mapState(bc::StartupState state)
{
    switch (state) {
    case bc::STARTUP_STATE_RUNNING:
        return StartupState::running;
    case bc::STARTUP_STATE_SUCCEEDED:
        return StartupState::succeeded;
    case bc::STARTUP_STATE_FAILED:
        return StartupState::failed;
    default:
        throw StartupProgressFormatError("unknown startup state");
    }
}

// A table and not a cast, because the two orders differ: voice is 24 in the protocol but sits
// between media and network in StartupStep. Number 19 means network, while a cast of 19 would give
// voice. Numbers outside the table, 0 included, throw; no number maps to preparing.
StartupStep mapStep(int step)
{
    // Protocol numbers 1..24 in order; 24 (voice) was added after 23 (ready).
    static const std::pair<int, StartupStep> kSteps[] = {
        {1, StartupStep::deviceIdentity}, {2, StartupStep::authenticating},
        {3, StartupStep::savingIdentity}, {4, StartupStep::storage},
        {5, StartupStep::knowledgeDatabase}, {6, StartupStep::userDatabase},
        {7, StartupStep::classifierDatabase}, {8, StartupStep::taskDatabase},
        {9, StartupStep::runtimeDatabase}, {10, StartupStep::endpointDatabase},
        {11, StartupStep::spaceDatabase}, {12, StartupStep::plugins},
        {13, StartupStep::authorization}, {14, StartupStep::services},
        {15, StartupStep::tasks}, {16, StartupStep::knowledge}, {17, StartupStep::ai},
        {18, StartupStep::media}, {19, StartupStep::network}, {20, StartupStep::recovery},
        {21, StartupStep::syncingAuthorization}, {22, StartupStep::savingSession},
        {23, StartupStep::ready}, {24, StartupStep::voice},
    };
    for (const auto& [number, uiStep] : kSteps) {
        if (number == step) {
            return uiStep;
        }
    }
    throw StartupProgressFormatError("unknown startup step");
}

// Keeps the order and any repeats, so the caller can still detect duplicates. A single unknown
// number throws and gives up the whole list.
template <class Repeated>
std::vector<StartupStep> mapSteps(const Repeated& steps)
{
    std::vector<StartupStep> mapped;
    mapped.reserve(size_t(steps.size()));
    for (const int step : steps) {
        mapped.push_back(mapStep(step));
    }
    return mapped;
}

}  // namespace

StartupProgress mapStartupProgress(const bc::StartupProgress& report)
{
    const StartupState state = mapState(report.state());

    const auto sequence = static_cast<qint64>(report.sequence());
    // Sequence numbers start at 1, and a step cannot have run longer than its operation: with 5000
    // ms elapsed, a step time of 5000 passes and 5001 is refused.
    if (report.operation_id().empty() || sequence <= 0 || report.elapsed_milliseconds() < 0 ||
        report.step_elapsed_milliseconds() < 0 ||
        report.step_elapsed_milliseconds() > report.elapsed_milliseconds()) {
        throw StartupProgressFormatError("invalid startup progress");
    }

    const StartupStep step = mapStep(report.step());
    // Works in both directions: a succeeded report must stand at ready, and a running or failed
    // one must not.
    if ((state == StartupState::succeeded) != (step == StartupStep::ready)) {
        throw StartupProgressFormatError("inconsistent startup completion");
    }

    std::vector<StartupStep> active = mapSteps(report.active_steps());
    std::vector<StartupStep> completed = mapSteps(report.completed_steps());

    // The set drops repeats, so a smaller size reveals them: active steps {ai, ai} give 1 against
    // 2. A step may not be active and completed at once, and only a running report may have active
    // steps.
    const std::set<StartupStep> distinct(active.begin(), active.end());
    const bool overlaps = std::any_of(active.begin(), active.end(), [&](StartupStep s) {
        return std::find(completed.begin(), completed.end(), s) != completed.end();
    });
    if (distinct.size() != active.size() || overlaps ||
        (state != StartupState::running && !active.empty())) {
        throw StartupProgressFormatError("inconsistent parallel startup progress");
    }

    return StartupProgress{QString::fromStdString(report.operation_id()), sequence, step,
                           std::move(completed), std::move(active),
                           std::chrono::milliseconds(report.elapsed_milliseconds()),
                           std::chrono::milliseconds(report.step_elapsed_milliseconds()), state};
}

}  // namespace tolvane
