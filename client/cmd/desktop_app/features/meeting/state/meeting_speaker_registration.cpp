/*
 * Sends one speaker registration and turns its outcome into feedback. The state is the busy flag:
 * it goes up before the call, blocks a second `submit` and comes down after the feedback on every
 * outcome. Since the dialog may destroy this object while the call runs, everything after the wait
 * goes through a guarded pointer and locals.
 */
#include "features/meeting/state/meeting_speaker_registration.h"

#include "features/meeting/state/meeting_providers.h"

#include "core/feedback/app_feedback_notifier.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/tr.h"
#include "core/log/tagged_logger.h"
#include "core/services/public_error_message.h"
#include "core/state/provider_container.h"

#include <QPointer>

namespace tolvane {

namespace {

const TaggedLogger& meetingSpeakerRegistrationLogger()
{
    static const TaggedLogger log(QStringLiteral("RegisterSpeaker"));
    return log;
}

} // namespace

MeetingSpeakerRegistration::MeetingSpeakerRegistration(ProviderContainer& scope, QString meetingId,
    std::function<void()> onAccepted, QObject* parent)
    : Notifier<bool>(false), scope_(scope), meetingId_(std::move(meetingId)), onAccepted_(std::move(onAccepted))
{
    setParent(parent);
}

QCoro::Task<void> MeetingSpeakerRegistration::submit(QString name, std::optional<QByteArray> sample)
{
    if (state())
        co_return;
    // Both live in the coroutine's frame: `self` turns null when the object is destroyed, and
    // `scope` reaches the container without touching a member. The container itself must outlive
    // the call.
    QPointer self(this);
    ProviderContainer* scope = &scope_;
    setState(true);
    try {
        const mt::RegisterSpeakerResponse response =
            co_await scope->read(meetingGatewayProvider)->registerSpeaker(meetingId_.toStdString(), name.toStdString(), sample);
        if (response.has_error()) {
            if (self)
                scope->read(appFeedbackProvider)
                    .error(tolvane::tr(QStringLiteral("meeting.speaker.register_failed_with_error"), QStringLiteral("注册失败: {error}"),
                        {{QStringLiteral("error"), publicErrorMessage(response.error())}}));
        } else if (self) {
            if (onAccepted_)
                onAccepted_();
            // `onAccepted_` may have destroyed this object along with the dialog, so the earlier
            // check no longer holds.
            if (self)
                scope->read(appFeedbackProvider)
                    .success(tolvane::tr(QStringLiteral("meeting.speaker.registered_toast"), QStringLiteral("已注册说话人「{name}」"),
                        {{QStringLiteral("name"), name}}));
        }
    } catch (...) {
        const auto error = std::current_exception();
        // Logged even when the dialog has gone; only the message to the user depends on `self`.
        meetingSpeakerRegistrationLogger().e(QStringLiteral("注册说话人失败"), {.error = LogError(error)});
        if (self)
            scope->read(appFeedbackProvider)
                .error(tolvane::tr(QStringLiteral("meeting.speaker.register_error_with_error"), QStringLiteral("注册异常: {error}"),
                    {{QStringLiteral("error"), publicErrorMessage(error)}}));
    }
    if (self)
        setState(false);
}

} // namespace tolvane
