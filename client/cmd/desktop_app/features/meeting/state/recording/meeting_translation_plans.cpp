/*
 * Prepares translation plans for a recording's start, its stop and a later restart. `prepareLive`
 * stores a frozen copy of its request, and `preparePostprocess` builds on that copy, so the stop
 * uses the languages and target of the start even if the settings have changed since.
 * `prepareRestart` does not use the stored request and reads the current settings instead. All
 * three end in `prepareOwned`, which hands the request to the operation of its entry.
 */
#include "features/meeting/state/recording/meeting_translation_plans.h"

#include "features/meeting/state/recording/recording_providers.h"

#include "features/translation/domain/models/translation_entry.h"
#include "features/translation/domain/models/translation_failure.h"
#include "features/translation/domain/models/translation_scope.h"
#include "features/translation/state/operation/translation_operation_provider.h"
#include "features/translation/state/selection/translation_request.h"
#include "features/translation/state/translation_providers/translation_gateway_provider.h"

#include "core/state/provider_container.h"
#include "core/workspace/capability_routing_scope_provider.h"

#include <google/protobuf/util/message_differencer.h>

#include <QPointer>

namespace tolvane {

namespace tl = brivanta::facade::translation;

namespace {

// A request for the meeting-live entry's chosen target, from the two codes.
tl::PrepareTranslationRequest requestFor(ProviderContainer& scope, const QString& source, const QString& target)
{
    return translationRequest(scope.read(capabilityRoutingScopeProvider),
        scope.read(translationSelectionProvider(TranslationEntry::meetingLive)).state(),
        scope.read(translationDirectoryProvider).state(), source, target);
}

// Turns a missing scope into the same failure kind as a changed one, so callers handle a single
// case.
CapabilityRoutingScope requireScope(ProviderContainer& scope)
{
    const std::optional<CapabilityRoutingScope> current = scope.read(capabilityRoutingScopeProvider);
    if (!current)
        throw TranslationFailure(TranslationFailureKind::scope);
    return *current;
}

QCoro::Task<MeetingTranslationPlans::OwnedPlan> prepareOwned(ProviderContainer& scope, TranslationEntry entry,
    tl::PrepareTranslationRequest request)
{
    QPointer<TranslationOperationController> operation = &scope.read(translationOperationProvider(entry));
    co_return co_await operation->prepareOwned(std::move(request));
}

} // namespace

bool MeetingTranslationPlans::isCurrentScope(const tl::TranslationOwnedPlan& plan) const
{
    const std::optional<CapabilityRoutingScope> current = scope_.read(capabilityRoutingScopeProvider);
    // Compares the whole scope message, field by field; with no scope in force no plan is current.
    return current && google::protobuf::util::MessageDifferencer::Equals(translationScope(*current), plan.scope());
}

std::string MeetingTranslationPlans::liveTargetLanguage() const
{
    return liveRequest_ ? liveRequest_->target_language() : std::string();
}

QCoro::Task<std::optional<MeetingTranslationPlans::OwnedPlan>> MeetingTranslationPlans::prepareLive(QString meetingId,
    bool bilingual, QString language)
{
    // Comes before the bilingual check, so a recording without subtitles cannot leave an earlier
    // recording's request for `preparePostprocess` to find.
    liveRequest_.reset();
    if (!bilingual)
        co_return std::nullopt;
    const MeetingAudioSettings settings = scope_.read(meetingAudioSettingsProvider).state();
    tl::PrepareTranslationRequest request = requestFor(scope_, language, settings.targetLanguage);
    request.mutable_meeting_live()->set_meeting_id(meetingId.toStdString());
    // Stored before the wait and before the request is moved away, so it is kept even if preparing
    // the live plan fails.
    liveRequest_ = frozenTranslation(request);
    co_return co_await prepareOwned(scope_, TranslationEntry::meetingLive, std::move(request));
}

QCoro::Task<std::optional<MeetingTranslationPlans::OwnedPlan>> MeetingTranslationPlans::preparePostprocess(QString meetingId)
{
    if (!liveRequest_)
        co_return std::nullopt;
    const CapabilityRoutingScope current = requireScope(scope_);
    // A recording started in one space and stopped in another ends here, before any request is
    // sent.
    if (!google::protobuf::util::MessageDifferencer::Equals(translationScope(current), liveRequest_->scope()))
        throw TranslationFailure(TranslationFailureKind::scope);
    // Works on a copy: the meeting-live part gives way to the post-processing part, while the
    // stored request stays whole for `liveTargetLanguage` and further calls.
    tl::PrepareTranslationRequest request = *liveRequest_;
    request.clear_meeting_live();
    request.mutable_meeting_postprocess()->set_meeting_id(meetingId.toStdString());
    co_return co_await prepareOwned(scope_, TranslationEntry::meetingPostprocess, std::move(request));
}

QCoro::Task<MeetingTranslationPlans::OwnedPlan> MeetingTranslationPlans::prepareRestart(
    brivanta::facade::meeting::MeetingPostprocessSnapshot snapshot)
{
    // A local reference, so that the code after the wait does not go through this object.
    ProviderContainer& scope = scope_;
    const CapabilityRoutingScope current = requireScope(scope);
    if (snapshot.has_translation_reference()) {
        auto call = scope.read(translationGatewayProvider)->get(current, snapshot.translation_reference());
        const Frozen<tl::TranslationOperation> original = co_await call.result->wait();
        // The scope may change while the original is being fetched. It is read again, and a
        // missing or different one fails before the original is published to its holder.
        const std::optional<CapabilityRoutingScope> after = scope.read(capabilityRoutingScopeProvider);
        if (after != current)
            throw TranslationFailure(TranslationFailureKind::scope);
        scope.read(meetingTranslationOriginalProvider).setState(original);
    }
    const MeetingAudioSettings settings = scope.read(meetingAudioSettingsProvider).state();
    // `requestFor` takes the target chosen for the meeting-live entry here too, although the plan
    // is prepared under the post-processing entry.
    tl::PrepareTranslationRequest request = requestFor(scope, settings.sourceLanguage, settings.targetLanguage);
    request.mutable_meeting_postprocess()->set_meeting_id(snapshot.meeting_id());
    co_return co_await prepareOwned(scope, TranslationEntry::meetingPostprocess, std::move(request));
}

} // namespace tolvane
