/*
 * Fills the prepare, authorize and connect requests of a cloud voice session and compares each
 * reply with what was asked and what is already held. The prepared snapshot and its consent
 * challenge run through the whole set-up: authorize sends the challenge's terms back with a
 * decision, and connect adds the grant and an SDP offer. A check stops at its first broken rule by
 * throwing. Nothing is stored here, so the caller keeps the snapshot and challenge and passes them
 * to the later steps.
 */
#include "features/speech/data/cloud/voice_cloud_calls.h"

#include "features/speech/data/cloud/voice_cloud_rules.h"
#include "features/speech/data/common/speech_protocol_error.h"

#include <QByteArray>
#include <QCryptographicHash>

namespace tolvane {

namespace sp = brivanta::facade::speech;

namespace {

// Both parts must match: the same session id under another generation counts as a different
// session.
void requireSameSession(const sp::VoiceRealtimeSessionSnapshot& reply, const sp::VoiceRealtimeSessionSnapshot& held)
{
    requireSpeechRule(reply.session_id() == held.session_id() && reply.session_generation() == held.session_generation(),
        "Cloud voice reply for another session");
}

} // namespace

std::string sdpSha256(const std::string& sdp)
{
    // The result is the raw 32-byte digest, not hexadecimal text. Offer and answer both use this
    // form, so a change here affects what is sent as well as what is accepted.
    return QCryptographicHash::hash(QByteArray::fromStdString(sdp), QCryptographicHash::Sha256).toStdString();
}

sp::PrepareCloudVoiceSessionRequest buildCloudVoicePrepare(const CloudVoicePrepareInput& input, std::string requestId)
{
    sp::PrepareCloudVoiceSessionRequest request;
    request.set_request_id(std::move(requestId));
    *request.mutable_scope() = toRoutingScope(input.scope);
    request.set_project_id(input.projectId);
    request.set_thread_id(input.threadId);
    request.set_language_code(kCloudVoiceLanguageCode);
    request.set_preferred_provider_id(input.providerId);
    request.set_preferred_model_id(input.modelId);
    auto* processing = request.mutable_audio_processing();
    processing->set_acoustic_echo_cancellation(sp::VOICE_REALTIME_FEATURE_REQUIREMENT_PREFERRED);
    processing->set_noise_suppression(sp::VOICE_REALTIME_FEATURE_REQUIREMENT_PREFERRED);
    processing->set_automatic_gain_control(sp::VOICE_REALTIME_FEATURE_REQUIREMENT_PREFERRED);
    processing->set_discontinuous_transmission(sp::VOICE_REALTIME_FEATURE_REQUIREMENT_PREFERRED);
    processing->set_in_band_fec(sp::VOICE_REALTIME_FEATURE_REQUIREMENT_PREFERRED);
    request.set_continuous_listening(true);
    request.set_enable_barge_in(true);
    return request;
}

sp::VoiceCloudOwnerReference cloudVoiceOwner(const sp::VoiceRealtimeSessionSnapshot& snapshot,
    const CapabilityRoutingScope& scope)
{
    // Id and generation are copied from one snapshot, since the reply checks compare the two
    // together.
    sp::VoiceCloudOwnerReference owner;
    owner.set_session_id(snapshot.session_id());
    owner.set_session_generation(snapshot.session_generation());
    *owner.mutable_scope() = toRoutingScope(scope);
    return owner;
}

sp::AuthorizeCloudVoiceSessionRequest buildCloudVoiceAuthorize(const sp::VoiceRealtimeSessionSnapshot& snapshot,
    const CapabilityRoutingScope& scope, const sp::VoiceCloudConsentChallenge& challenge,
    sp::VoiceCloudConsentDecision decision, std::string requestId)
{
    sp::AuthorizeCloudVoiceSessionRequest request;
    request.set_request_id(std::move(requestId));
    *request.mutable_owner() = cloudVoiceOwner(snapshot, scope);
    // Taken from the same snapshot as the owner above, so the request refers to a single state of
    // the session.
    request.set_expected_revision(snapshot.revision());
    // Id, terms digest and disclosure version go back exactly as the challenge gave them, whatever
    // the decision is, so that the decision is tied to those terms.
    request.set_challenge_id(challenge.challenge_id());
    request.set_terms_sha256(challenge.terms_sha256());
    request.set_disclosure_version(challenge.disclosure_version());
    request.set_decision(decision);
    return request;
}

sp::ConnectCloudVoiceSessionRequest buildCloudVoiceConnect(const sp::VoiceRealtimeSessionSnapshot& snapshot,
    const CapabilityRoutingScope& scope, const sp::VoiceCloudGrantReference& grant, std::string offerSdp,
    std::string requestId)
{
    sp::ConnectCloudVoiceSessionRequest request;
    request.set_request_id(std::move(requestId));
    *request.mutable_owner() = cloudVoiceOwner(snapshot, scope);
    request.set_expected_revision(snapshot.revision());
    *request.mutable_grant() = grant;
    auto* offer = request.mutable_offer();
    offer->set_type(sp::VOICE_REALTIME_SDP_TYPE_OFFER);
    // The digest must be taken before the next line moves the string away; in the other order it
    // could cover an emptied string.
    offer->set_sha256(sdpSha256(offerSdp));
    offer->set_sdp(std::move(offerSdp));
    // The answer has to repeat this number: if 3 is sent here, checkCloudVoiceConnected refuses an
    // answer that carries 2.
    offer->set_negotiation_generation(snapshot.cloud_route().negotiation_generation());
    return request;
}

// Links the request, the consent, the cloud route and the workspace binding to each other, so that
// the user is asked to consent to the same session that was requested. Run it once
// cloudVoiceReplyCounts has accepted the reply, because an absent protobuf message reads as a
// default one instead of failing.
void checkCloudVoicePrepared(const sp::PrepareCloudVoiceSessionResponse& reply,
    const sp::PrepareCloudVoiceSessionRequest& request, const QDateTime& now)
{
    const auto& session = reply.session();
    const auto& consent = reply.consent();
    requireSpeechRule(!session.session_id().empty() && !session.session_generation().empty(),
        "Prepared cloud voice session without an id");
    // Has to precede the reads of the route below, which would otherwise see default values when
    // there is no route.
    requireSpeechRule(session.has_cloud_route(), "Prepared voice session is not a cloud session");
    checkVoiceCloudSnapshot(session);
    checkVoiceCloudChallenge(consent, now);
    const auto& route = session.cloud_route();
    requireSpeechRule(consent.target().provider_id() == request.preferred_provider_id()
            && consent.target().model_id() == request.preferred_model_id(),
        "Cloud consent names another provider or model");
    // The request is compared with the consent only; the route is covered by comparing its target
    // with the consent's.
    requireSpeechRule(sameVoiceCloudTarget(consent.target(), route.target()), "Cloud consent target differs from the route");
    requireSpeechRule(session.has_workspace(), "Prepared cloud voice session without a workspace binding");
    const auto& binding = session.workspace();
    // All three must agree: with project "a" requested and consented to, a workspace bound to
    // project "b" is refused. The same holds for the thread.
    requireSpeechRule(consent.project_id() == request.project_id() && consent.thread_id() == request.thread_id()
            && binding.project_id() == request.project_id() && binding.thread_id() == request.thread_id(),
        "Cloud consent bound to another project or thread");
    requireSpeechRule(consent.workspace_revision() == binding.binding_revision(), "Cloud consent of another workspace revision");
    requireSpeechRule(consent.voice_protection_revision() == route.voice_protection_revision()
            && consent.tool_policy() == route.tool_policy() && sameVoiceCloudLimits(consent.limits(), route.limits()),
        "Cloud consent terms differ from the route");
}

void checkCloudVoiceAuthorized(const sp::AuthorizeCloudVoiceSessionResponse& reply,
    const sp::VoiceRealtimeSessionSnapshot& held, const sp::VoiceCloudConsentChallenge& challenge, const QDateTime& now)
{
    requireSameSession(reply.session(), held);
    checkVoiceCloudTermsKept(held, reply.session(), challenge);
    checkVoiceCloudGrant(reply.grant(), challenge, now);
    const auto& route = reply.session().cloud_route();
    // The grant arrives twice, in the reply and inside the route. Presence is tested first so that
    // an absent route grant is not compared as a default message.
    requireSpeechRule(route.has_grant() && sameVoiceCloudGrant(route.grant(), reply.grant()),
        "Cloud grant differs from the route's");
}

void checkCloudVoiceConnected(const sp::ConnectCloudVoiceSessionResponse& reply,
    const sp::ConnectCloudVoiceSessionRequest& request, const sp::VoiceRealtimeSessionSnapshot& held,
    const sp::VoiceCloudConsentChallenge& challenge)
{
    requireSameSession(reply.session(), held);
    checkVoiceCloudTermsKept(held, reply.session(), challenge);
    const auto& answer = reply.answer();
    requireSpeechRule(answer.type() == sp::VOICE_REALTIME_SDP_TYPE_ANSWER, "Cloud voice answer is not an SDP answer");
    // Compared with the offer that was sent, so an answer left over from another negotiation is
    // not applied to this one.
    requireSpeechRule(answer.negotiation_generation() == request.offer().negotiation_generation(),
        "Cloud voice answer of another negotiation");
    // The digest is computed again over the received SDP, so a text that differs from the hashed
    // one is refused. An empty SDP fails even with a matching digest.
    requireSpeechRule(!answer.sdp().empty() && answer.sha256() == sdpSha256(answer.sdp()),
        "Cloud voice answer digest does not match its SDP");
}

} // namespace tolvane
