/*
 * Reads, updates and clears the search behaviour settings and records clicks on results, each
 * through one unary gRPC call. Every request carries the profile generation of the caller's scope,
 * and settings that come back are accepted only if they name that same profile and generation. Bad
 * arguments to an update or a click raise SearchBehaviorArgumentError before anything is sent,
 * while an unusable reply raises a runtime_error. As the gateway's methods are coroutines, callers
 * meet both when they await the task.
 */
#include "features/search/data/search_behavior_grpc_gateway.h"

#include <stdexcept>

namespace tolvane {

namespace {

constexpr int kDigestBytes = 32;

// Builds the full gRPC path, service name and then method, so name must match the method in the
// service definition exactly.
std::string behaviorMethod(const char* name)
{
    return std::string("/brivanta.facade.search.SearchBehaviorService/") + name;
}

// Rejects an empty string and one with outer blanks, such as " a ", instead of trimming it
// silently.
bool trimmedAndSet(const QString& value)
{
    return !value.isEmpty() && value == value.trimmed();
}

} // namespace

// Retention runs from 1 to 365 days inclusive, and personalization requires collection: collection
// off with personalization on is invalid. Used both for drafts about to be sent and for settings
// received.
bool isValidDraft(const SearchBehaviorDraft& draft)
{
    return draft.retentionDays >= 1 && draft.retentionDays <= 365
        && (!draft.personalizationEnabled || draft.collectionEnabled);
}

SearchBehaviorSnapshot mapSearchBehaviorResponse(const sbp::SearchBehaviorSettingsResponse& response,
    const ProfileIdentityScope& scope)
{
    // A refused or empty reply gets a different error from one that has settings but breaks the
    // rules below.
    if (!response.success() || !response.has_settings())
        throw std::runtime_error(kBehaviorIncomplete);
    const sbp::SearchBehaviorSettings& settings = response.settings();
    const ProfileIdentityScope answered{QString::fromStdString(settings.authority().profile_id()),
        static_cast<qint64>(settings.authority().generation())};
    // The cap keeps the unsigned day count within int; 100000 is still far above 365, so an
    // oversized value goes on to fail isValidDraft.
    const SearchBehaviorDraft draft{settings.collection_enabled(), settings.personalization_enabled(),
        static_cast<int>(std::min<quint32>(settings.retention_days(), 100000))};
    // A reply for another profile or an older generation is rejected here, so it can't be taken
    // for the current profile's settings. A generation too large for qint64 turns negative in the
    // cast and fails the test for being positive.
    const bool valid = answered == scope && !answered.profileId.isEmpty() && answered.profileGeneration > 0
        && isValidDraft(draft) && settings.revision() > 0 && settings.digest_sha256().size() == kDigestBytes
        && settings.has_updated_at();
    if (!valid)
        throw std::runtime_error(kBehaviorViolation);
    return {answered, draft, static_cast<qint64>(settings.revision())};
}

sbp::RecordSearchClickRequest buildRecordSearchClickRequest(const QString& impressionId, const QString& requestId,
    const ProfileIdentityScope& scope)
{
    // All checks come before the request is filled. The profile id is required but not sent; only
    // the generation goes into the message.
    if (scope.profileId.trimmed().isEmpty() || scope.profileGeneration <= 0 || !trimmedAndSet(requestId)
        || !trimmedAndSet(impressionId))
        throw SearchBehaviorArgumentError(kInvalidClickReference);
    sbp::RecordSearchClickRequest request;
    request.set_request_id(requestId.toStdString());
    request.set_expected_profile_generation(static_cast<quint64>(scope.profileGeneration));
    request.set_impression_id(impressionId.toStdString());
    return request;
}

// The success flag alone is not enough: the recorded event must be a click and have an id that is
// not blank.
void validateRecordSearchClickResponse(const sbp::RecordSearchBehaviorResponse& response)
{
    if (!response.success() || response.kind() != sbp::SEARCH_BEHAVIOR_EVENT_KIND_CLICK
        || QString::fromStdString(response.event_id()).trimmed().isEmpty())
        throw std::runtime_error(kClickIncomplete);
}

// The scope is held by value because it is needed again after the await, to check the reply
// against it.
QCoro::Task<SearchBehaviorSnapshot> SearchBehaviorGrpcGateway::get(ProfileIdentityScope scope)
{
    sbp::GetSearchBehaviorSettingsRequest request;
    request.set_expected_profile_generation(static_cast<quint64>(scope.profileGeneration));
    auto calling = callUnary<sbp::GetSearchBehaviorSettingsRequest, sbp::SearchBehaviorSettingsResponse>(
        behaviorMethod("GetSearchBehaviorSettings"), request, createCallOptions());
    const auto response = co_await std::move(calling);
    co_return mapSearchBehaviorResponse(response, scope);
}

QCoro::Task<SearchBehaviorSnapshot> SearchBehaviorGrpcGateway::update(ProfileIdentityScope scope,
    SearchBehaviorDraft draft, qint64 expectedRevision, QString requestId)
{
    // Stops an invalid draft before the call, which also ensures that the cast of retentionDays to
    // unsigned below gets a positive number.
    if (!isValidDraft(draft))
        throw SearchBehaviorArgumentError("invalid search behavior draft");
    sbp::UpdateSearchBehaviorSettingsRequest request;
    request.set_request_id(requestId.toStdString());
    request.set_expected_profile_generation(static_cast<quint64>(scope.profileGeneration));
    request.set_expected_revision(static_cast<quint64>(expectedRevision));
    request.set_collection_enabled(draft.collectionEnabled);
    request.set_retention_days(static_cast<quint32>(draft.retentionDays));
    request.set_personalization_enabled(draft.personalizationEnabled);
    auto calling = callUnary<sbp::UpdateSearchBehaviorSettingsRequest, sbp::SearchBehaviorSettingsResponse>(
        behaviorMethod("UpdateSearchBehaviorSettings"), request, createCallOptions());
    const auto response = co_await std::move(calling);
    // The reply is checked like a read, so the caller gets the settings and revision the service
    // reports, not an echo of the draft.
    co_return mapSearchBehaviorResponse(response, scope);
}

QCoro::Task<void> SearchBehaviorGrpcGateway::clear(ProfileIdentityScope scope, QString requestId)
{
    sbp::ClearSearchBehaviorRequest request;
    request.set_request_id(requestId.toStdString());
    request.set_expected_profile_generation(static_cast<quint64>(scope.profileGeneration));
    auto calling = callUnary<sbp::ClearSearchBehaviorRequest, sbp::ClearSearchBehaviorResponse>(
        behaviorMethod("ClearSearchBehavior"), request, createCallOptions());
    const auto response = co_await std::move(calling);
    // This reply is judged by its success flag alone; there are no settings to map.
    if (!response.success())
        throw std::runtime_error(kBehaviorClearFailed);
}

QCoro::Task<void> SearchBehaviorGrpcGateway::recordClick(QString impressionId, QString requestId, ProfileIdentityScope scope)
{
    // Throws on a bad reference, so no call is started for it.
    const sbp::RecordSearchClickRequest request = buildRecordSearchClickRequest(impressionId, requestId, scope);
    auto calling = callUnary<sbp::RecordSearchClickRequest, sbp::RecordSearchBehaviorResponse>(
        behaviorMethod("RecordSearchClick"), request, createCallOptions());
    const auto response = co_await std::move(calling);
    validateRecordSearchClickResponse(response);
}

} // namespace tolvane
