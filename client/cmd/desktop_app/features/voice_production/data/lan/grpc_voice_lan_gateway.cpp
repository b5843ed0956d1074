/*
 * Sends the LAN consent calls over gRPC and hands back an answer only after matching it against
 * what was asked. Each call builds its request with the caller's scope, awaits callUnary, lets
 * check() throw on a reported error and then tests the returned records. One bad record fails the
 * whole call, so callers get a complete result or an exception.
 */
#include "features/voice_production/data/lan/grpc_voice_lan_gateway.h"

#include "core/utils/app_errors.h"

#include "brivanta/facade/voice_production/voice_production_synthesis.pb.h"

#include <set>
#include <string>

namespace tolvane::voice_production {

namespace {
namespace fvp = brivanta::facade::voice_production;

// The left side has to be a std::string: two char pointers cannot be joined with +.
std::string method(const char* name)
{
    return std::string("/brivanta.facade.voice_production.VoiceProductionSynthesisService/") + name;
}
} // namespace

// Runs before the reply's records are read. Only the code decides; a message text is not looked
// at. A reply without an error record reads as the empty one, whose code is unspecified, and
// passes.
void GrpcVoiceLanGateway::check(const brivanta::client::common::Error& error) const
{
    if (error.code() != brivanta::client::common::ERROR_CODE_UNSPECIFIED) {
        throw handleCommonError(&error);
    }
}

// The parameters are taken by value so that the coroutine owns them: scope and projectId are
// compared again after the suspension, when a caller's own objects may be gone.
QCoro::Task<std::vector<VoiceLanEntry>> GrpcVoiceLanGateway::list(CapabilityRoutingScope scope, QString projectId) const
{
    fvp::ListVoiceLANConsentsRequest request;
    request.set_project_id(projectId.toStdString());
    *request.mutable_scope() = voiceLanScope(scope);
    const auto reply = co_await callUnary<fvp::ListVoiceLANConsentsRequest, fvp::ListVoiceLANConsentsResponse>(
        method("ListVoiceLANConsents"), request, createCallOptions());
    check(reply.error());
    std::vector<VoiceLanEntry> entries;
    std::set<std::string> ids;
    for (const auto& consent : reply.consents()) {
        VoiceLanEntry entry{consent};
        // The match is tested first, so an id enters the set only for an entry of this scope and
        // project. A second entry with the same consent id fails the list instead of being
        // dropped.
        if (!entry.matches(scope, projectId) || !ids.insert(consent.consent_id()).second) {
            throw FormatError(QStringLiteral("Invalid voice LAN scope"));
        }
        entries.push_back(std::move(entry));
    }
    co_return entries;
}

QCoro::Task<std::vector<VoiceLanGrant>> GrpcVoiceLanGateway::grants(CapabilityRoutingScope scope) const
{
    std::vector<VoiceLanGrant> result;
    std::set<std::string> grantIds;
    std::set<std::string> tokens;
    std::string token;
    // The first request carries an empty token, and an empty next token ends the loop. Grants pile
    // up in result across pages, and grantIds outlives each page, so a grant repeated on a later
    // page is caught too.
    while (true) {
        fvp::ListVoiceLANGrantsRequest request;
        *request.mutable_scope() = voiceLanScope(scope);
        request.set_page_size(kGrantPageSize);
        request.set_page_token(token);
        const auto reply = co_await callUnary<fvp::ListVoiceLANGrantsRequest, fvp::ListVoiceLANGrantsResponse>(
            method("ListVoiceLANGrants"), request, createCallOptions());
        check(reply.error());
        for (const auto& message : reply.grants()) {
            VoiceLanGrant grant{message};
            if (!grant.matches(scope) || !grant.active() || !grantIds.insert(message.grant_id()).second) {
                throw FormatError(QStringLiteral("局域网授权范围或身份无效"));
            }
            result.push_back(std::move(grant));
        }
        if (reply.next_page_token().empty()) {
            co_return result;
        }
        token = reply.next_page_token();
        // A token seen before would make the loop run in circles. The size test bounds it even
        // when each token is new: the 100th token still fetches page 101, and a 101st token
        // throws.
        if (!tokens.insert(token).second || static_cast<int>(tokens.size()) > kMaxGrantPageTokens) {
            throw FormatError(QStringLiteral("局域网授权分页无效"));
        }
    }
}

QCoro::Task<VoiceLanEntry> GrpcVoiceLanGateway::decide(CapabilityRoutingScope scope, VoiceLanEntry entry,
    fvp::VoiceLANConsentDecision decision) const
{
    fvp::DecideVoiceLANConsentRequest request;
    request.set_project_id(entry.consent.project_id());
    request.set_task_id(entry.consent.task_id());
    request.set_consent_id(entry.consent.consent_id());
    // The revision the caller last saw goes along with the decision.
    request.set_expected_revision(entry.consent.revision());
    request.set_decision(decision);
    *request.mutable_scope() = voiceLanScope(scope);
    const auto reply = co_await callUnary<fvp::DecideVoiceLANConsentRequest, fvp::DecideVoiceLANConsentResponse>(
        method("DecideVoiceLANConsent"), request, createCallOptions());
    check(reply.error());
    VoiceLanEntry decided{reply.consent()};
    // The answer must be about the very consent that was sent: same project, consent id and task
    // id.
    if (!decided.matches(scope, QString::fromStdString(entry.consent.project_id()))
        || decided.consent.consent_id() != entry.consent.consent_id()
        || decided.consent.task_id() != entry.consent.task_id()) {
        throw FormatError(QStringLiteral("Invalid voice LAN decision"));
    }
    co_return decided;
}

QCoro::Task<VoiceLanGrant> GrpcVoiceLanGateway::revoke(CapabilityRoutingScope scope, VoiceLanGrant grant) const
{
    fvp::RevokeVoiceLANGrantRequest request;
    request.set_grant_id(grant.grant.grant_id());
    request.set_expected_revision(grant.grant.revision());
    *request.mutable_scope() = voiceLanScope(scope);
    const auto reply = co_await callUnary<fvp::RevokeVoiceLANGrantRequest, fvp::RevokeVoiceLANGrantResponse>(
        method("RevokeVoiceLANGrant"), request, createCallOptions());
    check(reply.error());
    VoiceLanGrant revoked{reply.grant()};
    // Success needs proof in the returned grant: same grant and provider node, state revoked, and
    // a revision strictly above the one sent. For a grant at revision 4, a reply at 5 passes and
    // one still at 4 throws.
    if (!revoked.matches(scope) || revoked.grant.grant_id() != grant.grant.grant_id()
        || revoked.grant.provider_node_id() != grant.grant.provider_node_id()
        || revoked.grant.revision() <= grant.grant.revision()
        || revoked.grant.state() != fvp::VOICE_LAN_GRANT_STATE_REVOKED) {
        throw FormatError(QStringLiteral("局域网授权撤销未确认"));
    }
    co_return revoked;
}

} // namespace tolvane::voice_production
