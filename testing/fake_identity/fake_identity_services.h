/*
 * Plays the identity and license facades for tests by deriving from the generated gRPC services
 * and letting a macro add a scripted handler for each RPC listed. A test pushes replies into the
 * queue named after the RPC, and a client's call is answered from that queue. The persona watch
 * takes whole stream scripts instead of single replies. FakeIdentityAgent registers one object of
 * each class on its server before starting it.
 */
#pragma once

#include "testing/fake_node_agent/scripted_replies.h"
#include "testing/fake_services/request_log.h"

#include "brivanta/facade/identity/identity.grpc.pb.h"
#include "brivanta/facade/license/license.grpc.pb.h"

namespace tolvane::test {

// ProfileIdentityService: `GetActiveSpaceReplies.push(UnaryReply<ActiveSpaceResponse>::success(r))`;
// the persona watch plays scripts, `WatchPersonaScripts.push(StreamScript<PersonaWatchEvent>()...)`.
class FakeProfileIdentityService final : public brivanta::facade::identity::ProfileIdentityService::Service {
    // The RPC name and both message types have to match the generated service for the handler to
    // take the place of the base method. A read and its write share a response type, as GetPersona
    // and UpdatePersona do.
    TOLVANE_FAKE_UNARY(GetActiveSpace, brivanta::facade::identity::GetActiveSpaceRequest,
        brivanta::facade::identity::ActiveSpaceResponse)
    TOLVANE_FAKE_UNARY(SetActiveSpace, brivanta::facade::identity::SetActiveSpaceRequest,
        brivanta::facade::identity::ActiveSpaceResponse)
    TOLVANE_FAKE_UNARY(GetPersona, brivanta::facade::identity::GetPersonaRequest,
        brivanta::facade::identity::PersonaResponse)
    TOLVANE_FAKE_UNARY(UpdatePersona, brivanta::facade::identity::UpdatePersonaRequest,
        brivanta::facade::identity::PersonaResponse)
    TOLVANE_FAKE_SERVER_STREAM(WatchPersona, brivanta::facade::identity::WatchPersonaRequest,
        brivanta::facade::identity::PersonaWatchEvent)
    TOLVANE_FAKE_UNARY(GetUserSelfProfile, brivanta::facade::identity::GetUserSelfProfileRequest,
        brivanta::facade::identity::UserSelfProfileResponse)
    TOLVANE_FAKE_UNARY(UpdateUserSelfProfile, brivanta::facade::identity::UpdateUserSelfProfileRequest,
        brivanta::facade::identity::UserSelfProfileResponse)
};

// LicenseFacadeService: `GetCreditBalanceReplies.push(...)`, `GetCreditLedgerReplies.push(...)`.
class FakeLicenseService final : public brivanta::facade::license::LicenseFacadeService::Service {
    // An RPC without a line here keeps the generated base method, which answers UNIMPLEMENTED.
    TOLVANE_FAKE_UNARY(GetCreditBalance, brivanta::facade::license::GetCreditBalanceRequest,
        brivanta::facade::license::GetCreditBalanceResponse)
    TOLVANE_FAKE_UNARY(GetCreditLedger, brivanta::facade::license::GetCreditLedgerRequest,
        brivanta::facade::license::GetCreditLedgerResponse)
};

} // namespace tolvane::test
