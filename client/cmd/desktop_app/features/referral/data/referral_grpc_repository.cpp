/*
 * Sends referral requests to the node agent and converts the protobuf replies into domain records.
 * Each public method builds a request, awaits call, lets require turn a refusal into a
 * ReferralFailure, and only then reads the content. Content that lacks a needed part raises a
 * FormatError. bind is the exception: it wraps bindUnguarded so that errors other than a
 * ReferralFailure come out as an unknown outcome.
 */
#include "features/referral/data/referral_grpc_repository.h"

#include "core/connection/recovery/node_agent_connector.h"
#include "core/services/wire_record_list.h"
#include "core/services/wire_timestamp.h"
#include "core/utils/app_errors.h"
#include "features/referral/domain/referral_failure.h"

#include "brivanta/facade/referral/referral_facade.grpc.pb.h"

namespace tolvane {

namespace ref_pb = brivanta::server::referral;

namespace {

// Builds the full gRPC path of slash, service, slash, method, so "Bind" gives a path ending in
// ReferralFacadeService/Bind. The name must match the service definition exactly.
std::string method(const char* name)
{
    return std::string("/brivanta.facade.referral.ReferralFacadeService/") + name;
}

QString text(const std::string& value)
{
    return QString::fromStdString(value);
}

QDateTime utc(const google::protobuf::Timestamp& time)
{
    return wireTimestampUtc(time);
}

// A refusal unless `success`: the node agent's message, and for a bind whether it may have
// taken effect.
void require(bool success, const std::string& message, bool binding = false)
{
    if (!success) {
        throw ReferralFailure(text(message), binding);
    }
}

// The binding id, the bound time and a known state are required. The masked name, the credits and
// the ledger entry id are passed on unchecked and may be empty or zero.
ReferralEntry entryOf(const ref_pb::ReferralRecord& record)
{
    if (record.binding_id().empty() || !record.has_bound_at()) {
        throw FormatError(QStringLiteral("Incomplete referral record"));
    }
    ReferralEntry entry;
    switch (record.state()) {
    case ref_pb::REFERRAL_REWARD_STATE_PENDING: entry.state = ReferralRewardState::pending; break;
    case ref_pb::REFERRAL_REWARD_STATE_REWARDED: entry.state = ReferralRewardState::rewarded; break;
    case ref_pb::REFERRAL_REWARD_STATE_DAILY_LIMIT: entry.state = ReferralRewardState::dailyLimit; break;
    case ref_pb::REFERRAL_REWARD_STATE_REJECTED: entry.state = ReferralRewardState::rejected; break;
    // A state outside the four cases is rejected rather than shown as one of them, so a state
    // added to the protocol needs a case here first.
    default: throw FormatError(QStringLiteral("Unknown referral state"));
    }
    entry.bindingId = text(record.binding_id());
    entry.maskedName = text(record.masked_name());
    entry.boundAt = utc(record.bound_at());
    entry.rewardCredits = record.reward_credits();
    entry.ledgerEntryId = text(record.ledger_entry_id());
    return entry;
}

}  // namespace

// The request is taken by value so that the coroutine owns it until it is moved into callUnary.
// Being private to this file, the template can be instantiated only here.
template <class Request, class Response>
QCoro::Task<Response> ReferralGrpcRepository::call(const char* name, Request request) const
{
    // callUnary hands gRPC errors to handleGrpcError (log, sign-in and permission events).
    auto calling = callUnary<Request, Response>(method(name), std::move(request), createCallOptions());
    co_return co_await std::move(calling);
}

QCoro::Task<ReferralOverview> ReferralGrpcRepository::overview() const
{
    const auto reply = co_await call<ref_pb::GetReferralOverviewRequest, ref_pb::GetReferralOverviewResponse>(
        "GetOverview", {});
    // The refusal is tested before the content, so that the node agent's message is not hidden
    // behind a FormatError about missing fields.
    require(reply.success(), reply.message());
    // Both times are needed because remainingUntilReset measures the window from one to the other.
    if (!reply.has_server_now() || !reply.has_resets_at()) {
        throw FormatError(QStringLiteral("Missing referral server clock"));
    }
    ReferralOverview overview;
    overview.code = text(reply.personal_code());
    overview.shareLink = QUrl(text(reply.share_url()), QUrl::TolerantMode);
    // Tolerant parsing repairs small mistakes, but an empty share_url still ends here, since an
    // empty QUrl is not valid.
    if (!overview.shareLink.isValid()) {
        throw FormatError(QStringLiteral("Invalid referral share link"));
    }
    overview.rewardPerInvite = reply.reward_per_invite();
    overview.dailyLimit = reply.daily_limit();
    overview.todayRewardCredits = reply.today_reward_credits();
    overview.remainingRewards = reply.remaining_rewards();
    overview.resetsAt = utc(reply.resets_at());
    overview.serverNow = utc(reply.server_now());
    overview.totalInvited = reply.total_invited();
    overview.totalRewardedCredits = reply.total_rewarded_credits();
    overview.boundCode = text(reply.bound_code());
    // Having no bound time is not an error, unlike the two clocks above; boundAt then keeps its
    // default value.
    if (reply.has_bound_at()) {
        overview.boundAt = utc(reply.bound_at());
    }
    overview.registrationMessage = text(reply.registration_message());
    co_return overview;
}

QCoro::Task<ReferralPreview> ReferralGrpcRepository::preview(QString code) const
{
    ref_pb::PreviewReferralRequest request;
    request.set_code(code.toStdString());
    const auto reply
        = co_await call<ref_pb::PreviewReferralRequest, ref_pb::PreviewReferralResponse>("Preview", request);
    require(reply.success(), reply.message());
    co_return ReferralPreview{text(reply.normalized_code()), reply.inviter_daily_limit_reached()};
}

QCoro::Task<ReferralBindingResult> ReferralGrpcRepository::bindUnguarded(QString code) const
{
    ref_pb::BindReferralRequest request;
    request.set_code(code.toStdString());
    const auto reply = co_await call<ref_pb::BindReferralRequest, ref_pb::BindReferralResponse>("Bind", request);
    // completion_unknown becomes the failure's binding flag, which separates a plain refusal from
    // a bind that may have taken effect.
    require(reply.success(), reply.message(), reply.completion_unknown());
    if (!reply.has_record()) {
        throw ReferralFailure::unknownOutcome();
    }
    // Called only for its checks: a malformed record throws a FormatError, which bind turns into
    // an unknown outcome. The converted entry is not needed.
    entryOf(reply.record());
    co_return ReferralBindingResult{};
}

QCoro::Task<ReferralBindingResult> ReferralGrpcRepository::bind(QString code) const
{
    // Whatever else goes wrong in a bind (the connection, a malformed answer), the binding may
    // have taken effect: only the node agent's own refusal is reported as one.
    try {
        // The code is moved into the inner coroutine, and the await stays inside the try block so
        // that errors raised after a suspension are caught too.
        auto binding = bindUnguarded(std::move(code));
        co_return co_await std::move(binding);
    } catch (const ReferralFailure&) {
        // This handler must come before the general one; it keeps the message and the binding flag
        // as bindUnguarded set them.
        throw;
    } catch (...) {
        throw ReferralFailure::unknownOutcome();
    }
}

QCoro::Task<ReferralHistoryPage> ReferralGrpcRepository::history(QString pageToken) const
{
    ref_pb::ListReferralHistoryRequest request;
    request.set_page_size(kHistoryPageSize);
    // The token is passed through uninterpreted, here and in nextPageToken below.
    request.set_page_token(pageToken.toStdString());
    const auto reply = co_await call<ref_pb::ListReferralHistoryRequest, ref_pb::ListReferralHistoryResponse>(
        "ListHistory", request);
    require(reply.success(), reply.message());
    ReferralHistoryPage page;
    page.entries = wireRecordList<QList>(reply.records(), entryOf);
    page.nextPageToken = text(reply.next_page_token());
    co_return page;
}

QCoro::Task<ReferralEntry> ReferralGrpcRepository::record(QString bindingId) const
{
    ref_pb::GetReferralRecordRequest request;
    request.set_binding_id(bindingId.toStdString());
    const auto reply
        = co_await call<ref_pb::GetReferralRecordRequest, ref_pb::GetReferralRecordResponse>("GetRecord", request);
    require(reply.success(), reply.message());
    // A reply without a record needs no test of its own: protobuf then returns a default record,
    // whose empty binding id makes entryOf throw.
    co_return entryOf(reply.record());
}

const Provider<std::shared_ptr<const ReferralRepository>> referralRepositoryProvider{
    "referralRepositoryProvider", [](Ref&) -> std::shared_ptr<const ReferralRepository> {
        // Nothing is taken from the Ref, so no change in another provider rebuilds the repository.
        return std::make_shared<const ReferralGrpcRepository>(NodeAgentConnector::instance());
    }};

}  // namespace tolvane
