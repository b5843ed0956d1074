// Post-processing of RecordingController: the operation a stop starts, the one shown for a meeting,
// its watch (one at a time) and its controls. Snapshots of one generation only move forward.

#include "features/meeting/state/recording/recording_controller.h"

#include "features/translation/domain/models/translation_failure.h"

#include "core/async/guarded_launch.h"
#include "core/i18n/tr.h"
#include "core/log/tagged_logger.h"
#include "core/services/common_public_failure.h"
#include "core/services/public_error_message.h"

#include <QTimer>
#include <QUuid>

namespace tolvane {

namespace {

const TaggedLogger& postprocessLogger()
{
    static const TaggedLogger log(QStringLiteral("MeetingPostprocess"));
    return log;
}

std::string freshRequestId()
{
    // Each call gives a new random id, so sending the same control twice yields two distinct
    // requests.
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
}

QString publicText(const brivanta::client::common::Error& error)
{
    // Wraps the error as an exception, so errors carried in a response or event get their wording
    // from the same function as thrown ones.
    return publicErrorMessage(std::make_exception_ptr(commonPublicFailureFromError(&error)));
}

} // namespace

void RecordingController::showPostprocess(std::shared_ptr<const mt::MeetingPostprocessSnapshot> snapshot)
{
    // A null snapshot is valid and empties the panel. After disposal the call does nothing.
    if (!disposed_ && ports_.setPostprocess)
        ports_.setPostprocess(std::move(snapshot));
}

void RecordingController::acceptPostprocess(const mt::MeetingPostprocessSnapshot& snapshot)
{
    if (disposed_ || !ports_.setPostprocess)
        return;
    const auto held = ports_.postprocess ? ports_.postprocess() : nullptr;
    // Revisions are compared only within one operation generation. With generation 2, revision 7
    // held, revision 6 of generation 2 is dropped and revision 7 is shown again, while generation
    // 3, revision 1 replaces it although its revision is lower.
    if (held && held->operation_generation() == snapshot.operation_generation() && snapshot.revision() < held->revision())
        return;
    showPostprocess(std::make_shared<const mt::MeetingPostprocessSnapshot>(snapshot));
}

void RecordingController::cancelPostprocessWatch()
{
    // Raised even when no watch is open, because loadPostprocess uses the same number to notice
    // that its answer has become stale.
    ++postprocessWatchGeneration_;
    if (!postprocessWatch_)
        return;
    // The cancel may come from inside the watch's own handler: let the handle go on the next turn.
    postprocessWatch_->cancel();
    // The move empties postprocessWatch_, so a new watch can be stored right away, while the
    // queued lambda keeps the old handle alive until it has run.
    std::shared_ptr<MeetingStream<mt::WatchMeetingPostprocessRequest, mt::MeetingPostprocessEvent>::element_type> old(
        std::move(postprocessWatch_));
    QTimer::singleShot(0, [old] {});
}

void RecordingController::watchPostprocess(const mt::MeetingPostprocessSnapshot& snapshot)
{
    // Must come before the number is copied below: the cancel raises it, and a copy taken earlier
    // would never match, so the handler would drop each event of the new watch.
    cancelPostprocessWatch();
    if (disposed_)
        return;
    mt::WatchMeetingPostprocessRequest request;
    request.set_operation_id(snapshot.operation_id());
    request.set_operation_generation(snapshot.operation_generation());
    // The watch continues after the revision of the snapshot it was given, which the callers have
    // just passed to acceptPostprocess.
    request.set_after_revision(snapshot.revision());
    const std::uint64_t generation = postprocessWatchGeneration_;
    QPointer self(this);
    StreamHandlers<mt::MeetingPostprocessEvent> handlers;
    handlers.onMessage = [self, generation](const mt::MeetingPostprocessEvent& event) {
        // Events of a replaced watch may still be queued; they carry the older number and stop
        // here before they touch the panel.
        if (!self || self->disposed_ || generation != self->postprocessWatchGeneration_)
            return;
        if (event.has_operation()) {
            self->acceptPostprocess(event.operation());
            // The refined transcript is ready only at this state, so earlier progress events
            // update the panel without a reload.
            if (event.operation().state() == mt::MEETING_POSTPROCESS_STATE_COMPLETED && self->ports_.reloadTranscript)
                self->ports_.reloadTranscript();
        }
        if (event.has_error())
            self->ports_.setLastError(publicText(event.error()));
    };
    // The end of the watch is not acted on: the last snapshot stays shown.
    handlers.onFinished = [](const CallStatus&) {};
    postprocessWatch_ = gateway_.watchPostprocess(std::move(request), std::move(handlers));
}

// Awaited by stopRecording, whose catch shows anything thrown here and reports the stop as failed.
// An error inside the response is shown here instead, and the method returns normally.
QCoro::Task<void> RecordingController::startPostprocess(QString meetingId)
{
    QPointer self(this);
    // The live subtitles' request, moved to the post-processing entry (none without bilingual).
    std::optional<MeetingTranslationPlans::OwnedPlan> plan;
    if (ports_.translation) {
        plan = co_await ports_.translation->preparePostprocess(meetingId);
        if (!self || disposed_)
            co_return;
    }
    mt::StartMeetingPostprocessRequest request;
    request.set_request_id(freshRequestId());
    request.set_meeting_id(meetingId.toStdString());
    request.set_enable_llm_correction(ports_.llmCorrection && ports_.llmCorrection());
    // A plan can exist only if ports_.translation does, so the dereference is valid; without a
    // plan no target language is requested.
    request.set_target_language(plan ? ports_.translation->liveTargetLanguage() : std::string());
    if (plan)
        *request.mutable_translation_plan() = **plan;
    const mt::MeetingPostprocessResponse response = co_await gateway_.startPostprocess(std::move(request));
    if (!self || disposed_)
        co_return;
    // A response with neither an error nor an operation also counts as a failed start and gets the
    // general text below.
    if (!response.has_error() && response.has_operation()) {
        acceptPostprocess(response.operation());
        watchPostprocess(response.operation());
        co_return;
    }
    ports_.setLastError(response.has_error()
            ? publicText(response.error())
            : tolvane::tr(QStringLiteral("meeting.postprocess.start_failed"), QStringLiteral("无法启动会议文字精修")));
}

QCoro::Task<void> RecordingController::loadPostprocess(QString meetingId)
{
    cancelPostprocessWatch();
    // Empties the panel before the request, so the previous meeting's operation is not shown while
    // the answer is awaited.
    showPostprocess(nullptr);
    if (disposed_)
        co_return;
    QPointer self(this);
    // Taken after the method's own cancel. If this load holds 4 and a load for another meeting
    // raises the number to 5, the first answer finds 4 against 5 and is dropped.
    const std::uint64_t generation = postprocessWatchGeneration_;
    try {
        mt::GetMeetingPostprocessRequest request;
        request.set_meeting_id(meetingId.toStdString());
        const mt::MeetingPostprocessResponse response = co_await gateway_.getPostprocess(std::move(request));
        // Another meeting shown (or a recording started) meanwhile: this answer is stale.
        if (!self || disposed_ || generation != postprocessWatchGeneration_)
            co_return;
        // An error in the response, like a thrown one, leaves the panel empty without a message to
        // the user.
        if (!response.has_error() && response.has_operation()) {
            acceptPostprocess(response.operation());
            watchPostprocess(response.operation());
        }
    } catch (...) {
        postprocessLogger().w(QStringLiteral("读取会议会后任务失败"), {.error = LogError(std::current_exception())});
    }
}

QCoro::Task<void> RecordingController::controlPostprocess(mt::MeetingPostprocessControlType type)
{
    // The shared snapshot is kept through the waits, so the operation id, generation and revision
    // sent below belong together even if the panel moves on meanwhile.
    const auto held = ports_.postprocess ? ports_.postprocess() : nullptr;
    if (!held || disposed_)
        co_return;
    QPointer self(this);
    try {
        std::optional<MeetingTranslationPlans::OwnedPlan> plan;
        // Only a restart of an operation that asked for translation needs a new plan; other
        // controls go out without one.
        if (held->translation_requested() && type == mt::MEETING_POSTPROCESS_CONTROL_TYPE_RESTART && ports_.translation) {
            plan = co_await ports_.translation->prepareRestart(*held);
            if (!self || disposed_)
                co_return;
        }
        mt::ControlMeetingPostprocessRequest request;
        request.set_request_id(freshRequestId());
        request.set_operation_id(held->operation_id());
        request.set_operation_generation(held->operation_generation());
        request.set_expected_revision(held->revision());
        request.set_type(type);
        if (plan)
            *request.mutable_translation_plan() = **plan;
        const mt::MeetingPostprocessResponse response = co_await gateway_.controlPostprocess(std::move(request));
        if (!self || disposed_)
            co_return;
        // Thrown so that a refusal in the response takes the same way to the user as a failed call
        // or plan.
        if (response.has_error())
            throw commonPublicFailureFromError(&response.error());
        if (response.has_operation())
            acceptPostprocess(response.operation());
    } catch (...) {
        if (self && !disposed_)
            ports_.setLastError(translationFailureMessage(std::current_exception()));
    }
}

} // namespace tolvane
