/*
 * Lets a test script the guest facade's answers RPC by RPC, with no guest list behind them: a
 * reply is what the test pushed, whatever earlier calls asked for. Refusals belong inside a
 * successful reply, while a failed status plays a transport error. StatefulGuestService is the
 * counterpart that remembers changes.
 */
#pragma once

#include "testing/fake_node_agent/scripted_replies.h"
#include "testing/fake_services/request_log.h"

#include "brivanta/facade/identity/guest/guest.grpc.pb.h"

namespace tolvane::test {

// ProfileGuestService: `ListGuestsReplies.push(UnaryReply<ListGuestsResponse>::success(r))`, a
// refusal as a reply with `success` false or an `error`, a delay with a gate, "unavailable" as
// `UnaryReply<...>::failure(grpc::Status(grpc::StatusCode::UNAVAILABLE, ""))`.
class FakeProfileGuestService final : public brivanta::facade::identity::guest::ProfileGuestService::Service {
    // The five RPCs that change something, from CreateGuest to RevokeGuestGrant, answer with
    // GuestMutationResponse, so a test can build one reply shape for all of them; the two reads
    // have response types of their own.
    TOLVANE_FAKE_UNARY(ListGuests, brivanta::facade::identity::guest::ListGuestsRequest,
        brivanta::facade::identity::guest::ListGuestsResponse)
    TOLVANE_FAKE_UNARY(GetGuestCapabilityCatalog, brivanta::facade::identity::guest::GetGuestCapabilityCatalogRequest,
        brivanta::facade::identity::guest::GetGuestCapabilityCatalogResponse)
    TOLVANE_FAKE_UNARY(CreateGuest, brivanta::facade::identity::guest::CreateGuestRequest,
        brivanta::facade::identity::guest::GuestMutationResponse)
    TOLVANE_FAKE_UNARY(UpdateGuest, brivanta::facade::identity::guest::UpdateGuestRequest,
        brivanta::facade::identity::guest::GuestMutationResponse)
    TOLVANE_FAKE_UNARY(RevokeGuest, brivanta::facade::identity::guest::RevokeGuestRequest,
        brivanta::facade::identity::guest::GuestMutationResponse)
    TOLVANE_FAKE_UNARY(PutGuestGrant, brivanta::facade::identity::guest::PutGuestGrantRequest,
        brivanta::facade::identity::guest::GuestMutationResponse)
    TOLVANE_FAKE_UNARY(RevokeGuestGrant, brivanta::facade::identity::guest::RevokeGuestGrantRequest,
        brivanta::facade::identity::guest::GuestMutationResponse)
};

} // namespace tolvane::test
