/*
 * Keeps one meeting's speaker list in step with the node agent. `load` publishes a loading state,
 * fetches the list and publishes the result; `rename` and `merge` send their change and, once any
 * reply is in, start `load` again instead of editing the list locally. Each coroutine guards
 * against the object being destroyed while it waits, and carries on with locals after that.
 */
#include "features/meeting/state/meeting_speakers_notifier.h"

#include "features/meeting/state/meeting_providers.h"

#include "core/async/guarded_launch.h"
#include "core/feedback/app_feedback_notifier.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/tr.h"
#include "core/log/tagged_logger.h"
#include "core/services/public_error_message.h"
#include "core/state/provider_container.h"

#include <QPointer>

namespace tolvane {

namespace {

const TaggedLogger& meetingSpeakersLogger()
{
    static const TaggedLogger log(QStringLiteral("SpeakerMgmt"));
    return log;
}

// Protobuf gives an empty name for a number outside the enum, so the log line then ends at
// "code=".
QString speakerErrorCodeName(const brivanta::client::common::Error& error)
{
    return QString::fromStdString(brivanta::client::common::ErrorCode_Name(error.code()));
}

// Shared by the refused reply and the exception in `rename`, so both read the same to the user.
QString updateFailedText(const QString& error)
{
    return tolvane::tr(QStringLiteral("meeting.speaker.update_failed"), QStringLiteral("更新说话人失败: {error}"),
        {{QStringLiteral("error"), error}});
}

QString mergeFailedText(const QString& error)
{
    return tolvane::tr(QStringLiteral("meeting.speaker.merge_failed_with_error"), QStringLiteral("合并失败: {error}"),
        {{QStringLiteral("error"), error}});
}

} // namespace

MeetingSpeakersNotifier::MeetingSpeakersNotifier(ProviderContainer& scope, QString meetingId, QObject* parent)
    : scope_(scope), meetingId_(std::move(meetingId))
{
    setParent(parent);
}

QCoro::Task<void> MeetingSpeakersNotifier::load()
{
    QPointer self(this);
    // The old speakers stay in the state while loading, so the dialog can go on showing them.
    setState({true, state().speakers});
    const MeetingGrpcService* gateway = scope_.read(meetingGatewayProvider);
    // The fallback result: a refused or failed call leaves this copy as it was, and it is
    // published again with loading off.
    std::vector<SpeakerInfo> speakers = state().speakers;
    try {
        const mt::ListSpeakersResponse response = co_await gateway->listSpeakers(meetingId_.toStdString());
        if (response.has_error()) {
            meetingSpeakersLogger().e(QStringLiteral("加载说话人失败: code=") + speakerErrorCodeName(response.error()));
        } else {
            // Cleared only once a good reply is in; an empty reply therefore does empty the list.
            speakers.clear();
            for (const auto& speaker : response.speakers())
                speakers.push_back(speakerFromProto(speaker));
        }
    } catch (...) {
        meetingSpeakersLogger().e(QStringLiteral("加载说话人异常"), {.error = LogError(std::current_exception())});
    }
    if (self)
        setState({false, std::move(speakers)});
}

QCoro::Task<void> MeetingSpeakersNotifier::rename(SpeakerInfo speaker, QString name)
{
    QPointer self(this);
    ProviderContainer* scope = &scope_;
    const MeetingGrpcService* gateway = scope->read(meetingGatewayProvider);
    try {
        const mt::UpdateSpeakerResponse response =
            co_await gateway->updateSpeaker(meetingId_.toStdString(), speaker.speakerId.toStdString(), name.toStdString());
        if (!self)
            co_return;
        // Reloads after a refusal too, so the list shows what the node agent holds. The load is
        // not awaited, and the lines below use only locals. A call that throws skips the reload.
        launchGuarded(load());
        if (response.has_error())
            scope->read(appFeedbackProvider).error(updateFailedText(publicErrorMessage(response.error())));
    } catch (...) {
        if (self)
            scope->read(appFeedbackProvider).error(updateFailedText(publicErrorMessage(std::current_exception())));
    }
}

QCoro::Task<void> MeetingSpeakersNotifier::merge(SpeakerInfo source, SpeakerInfo target)
{
    QPointer self(this);
    ProviderContainer* scope = &scope_;
    const MeetingGrpcService* gateway = scope->read(meetingGatewayProvider);
    try {
        // The order of the ids matters: the source is merged into the target, as the arrow in the
        // success text shows.
        const mt::MergeSpeakersResponse response = co_await gateway->mergeSpeakers(meetingId_.toStdString(),
            source.speakerId.toStdString(), target.speakerId.toStdString());
        if (!self)
            co_return;
        // As in `rename`, any reply starts a reload. The names in the success text come from the
        // records passed in, so they do not depend on the new list.
        launchGuarded(load());
        if (response.has_error())
            scope->read(appFeedbackProvider).error(mergeFailedText(publicErrorMessage(response.error())));
        else
            scope->read(appFeedbackProvider)
                .success(tolvane::tr(QStringLiteral("meeting.speaker.merged"), QStringLiteral("已合并「{source}」→「{target}」"),
                    {{QStringLiteral("source"), source.displayName}, {QStringLiteral("target"), target.displayName}}));
    } catch (...) {
        if (self)
            scope->read(appFeedbackProvider).error(mergeFailedText(publicErrorMessage(std::current_exception())));
    }
}

} // namespace tolvane
