#pragma once

// Scripted fakes of the space-management and referral facades.
//
//   FakeSpacesAgent agent;                 // fake_spaces_agent.h
//   agent.spaces.GetOverviewReplies.push(UnaryReply<GetOverviewResponse>::success(overview));
//   agent.referral.BindReplies.push(UnaryReply<BindReferralResponse>::failure(grpc::Status(...)));

#include "testing/fake_node_agent/scripted_replies.h"
#include "testing/fake_services/request_log.h"

#include "brivanta/facade/referral/referral_facade.grpc.pb.h"
#include "brivanta/facade/space_management/space_management.grpc.pb.h"

namespace tolvane::test {

class FakeSpaceManagementService final
    : public brivanta::facade::space_management::SpaceManagementFacadeService::Service {
    TOLVANE_FAKE_UNARY(GetOverview, brivanta::facade::space_management::GetOverviewRequest,
        brivanta::facade::space_management::GetOverviewResponse)
    TOLVANE_FAKE_UNARY(CreateSpace, brivanta::facade::space_management::CreateSpaceRequest,
        brivanta::facade::space_management::SpaceMutationResponse)
    TOLVANE_FAKE_UNARY(RenameSpace, brivanta::facade::space_management::RenameSpaceRequest,
        brivanta::facade::space_management::SpaceMutationResponse)
    TOLVANE_FAKE_UNARY(DeleteSpace, brivanta::facade::space_management::DeleteSpaceRequest,
        brivanta::facade::space_management::OperationResponse)
    TOLVANE_FAKE_UNARY(LeaveSpace, brivanta::facade::space_management::LeaveSpaceRequest,
        brivanta::facade::space_management::OperationResponse)
    TOLVANE_FAKE_UNARY(ListMembers, brivanta::facade::space_management::ListMembersRequest,
        brivanta::facade::space_management::ListMembersResponse)
    TOLVANE_FAKE_UNARY(RemoveMember, brivanta::facade::space_management::RemoveMemberRequest,
        brivanta::facade::space_management::OperationResponse)
    TOLVANE_FAKE_UNARY(UpdateMemberRole, brivanta::facade::space_management::UpdateMemberRoleRequest,
        brivanta::facade::space_management::MemberMutationResponse)
    TOLVANE_FAKE_UNARY(SetMemberRemark, brivanta::facade::space_management::SetMemberRemarkRequest,
        brivanta::facade::space_management::MemberMutationResponse)
    TOLVANE_FAKE_UNARY(CreateInvite, brivanta::facade::space_management::CreateInviteRequest,
        brivanta::facade::space_management::CreateInviteResponse)
    TOLVANE_FAKE_UNARY(AcceptInvite, brivanta::facade::space_management::AcceptInviteRequest,
        brivanta::facade::space_management::SpaceMutationResponse)
    TOLVANE_FAKE_UNARY(UnbindNode, brivanta::facade::space_management::UnbindNodeRequest,
        brivanta::facade::space_management::OperationResponse)
};

class FakeReferralService final : public brivanta::facade::referral::ReferralFacadeService::Service {
    TOLVANE_FAKE_UNARY(GetOverview, brivanta::server::referral::GetReferralOverviewRequest,
        brivanta::server::referral::GetReferralOverviewResponse)
    TOLVANE_FAKE_UNARY(ListHistory, brivanta::server::referral::ListReferralHistoryRequest,
        brivanta::server::referral::ListReferralHistoryResponse)
    TOLVANE_FAKE_UNARY(GetRecord, brivanta::server::referral::GetReferralRecordRequest,
        brivanta::server::referral::GetReferralRecordResponse)
    TOLVANE_FAKE_UNARY(Preview, brivanta::server::referral::PreviewReferralRequest,
        brivanta::server::referral::PreviewReferralResponse)
    TOLVANE_FAKE_UNARY(Bind, brivanta::server::referral::BindReferralRequest,
        brivanta::server::referral::BindReferralResponse)
};

}  // namespace tolvane::test
