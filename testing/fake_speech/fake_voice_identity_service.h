/*
 * Fakes the voice identity gRPC service for tests, with seven unary methods and one server stream
 * for the model download. Inspect, enroll and clear answer with the same state type, while begin,
 * delete and the protection update each have their own, so a reply must be built for the method it
 * is queued on. The class body links no method to another: an inspect that should show an
 * enrollment is scripted separately.
 */
#pragma once

#include "testing/fake_node_agent/scripted_replies.h"
#include "testing/fake_services/request_log.h"

#include "brivanta/facade/speech/voice_identity.grpc.pb.h"

namespace tolvane::test {

// VoiceIdentityService: unary replies and the download script per method, in call order.
class FakeVoiceIdentityService final : public brivanta::facade::speech::VoiceIdentityService::Service {
    // Request and response types are macro arguments, so a type with a bare comma in it would be
    // split in two.
    TOLVANE_FAKE_UNARY(ListVoiceIdentities, brivanta::facade::speech::ListVoiceIdentitiesRequest,
        brivanta::facade::speech::ListVoiceIdentitiesResponse)
    TOLVANE_FAKE_UNARY(InspectVoiceIdentity, brivanta::facade::speech::InspectVoiceIdentityRequest,
        brivanta::facade::speech::VoiceIdentityState)
    TOLVANE_FAKE_UNARY(BeginVoiceIdentityEnrollment, brivanta::facade::speech::BeginVoiceIdentityEnrollmentRequest,
        brivanta::facade::speech::VoiceIdentityEnrollmentOperation)
    TOLVANE_FAKE_UNARY(EnrollVoiceIdentity, brivanta::facade::speech::EnrollVoiceIdentityRequest,
        brivanta::facade::speech::VoiceIdentityState)
    TOLVANE_FAKE_UNARY(ClearVoiceIdentity, brivanta::facade::speech::ClearVoiceIdentityRequest,
        brivanta::facade::speech::VoiceIdentityState)
    TOLVANE_FAKE_UNARY(DeleteVoiceIdentity, brivanta::facade::speech::DeleteVoiceIdentityRequest,
        brivanta::facade::speech::VoiceTemplateRecord)
    TOLVANE_FAKE_UNARY(UpdateVoiceIdentityProtection, brivanta::facade::speech::UpdateVoiceIdentityProtectionRequest,
        brivanta::facade::speech::VoiceIdentityProtectionState)
    TOLVANE_FAKE_SERVER_STREAM(DownloadVoiceIdentityModel, brivanta::facade::speech::DownloadVoiceIdentityModelRequest,
        brivanta::facade::speech::VoiceIdentityModelDownloadProgress)
};

} // namespace tolvane::test
