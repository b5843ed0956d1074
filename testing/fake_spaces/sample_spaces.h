/*
 * Declares three gRPC services that answer a demo's space management, referral and credit calls,
 * plus a struct holding one of each. A call arrives at an override of the generated base class,
 * which gets the request and a response to fill and returns a grpc::Status. The space and referral
 * services each keep their state beside a mutex of their own, because a synchronous gRPC server
 * can run handlers on several threads at once. Neither lock covers the other service's state, and
 * the license service has no fields to guard.
 */
#pragma once

// The demo's spaces, referral programme and credit ledger: two spaces with members (one owned,
// one administered) and the public space, two machines, invitations that can be accepted once,
// a referral overview with a short history, and a ledger of several pages. Changes are kept for
// as long as the demo runs.
//
//   SampleSpacesAgent spaces;
//   server.addService(&spaces.spaces); server.addService(&spaces.referral); server.addService(&spaces.license);

#include "brivanta/facade/license/license.grpc.pb.h"
#include "brivanta/facade/referral/referral_facade.grpc.pb.h"
#include "brivanta/facade/space_management/space_management.grpc.pb.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace tolvane::test {

// A method of the generated base that is not overridden here answers UNIMPLEMENTED, so a call
// newly added to the proto still builds but fails at run time.
class SampleSpaceManagementService final
    : public brivanta::facade::space_management::SpaceManagementFacadeService::Service {
public:
    SampleSpaceManagementService();

    grpc::Status GetOverview(grpc::ServerContext*, const brivanta::facade::space_management::GetOverviewRequest*,
        brivanta::facade::space_management::GetOverviewResponse*) override;
    // Shares SpaceMutationResponse with RenameSpace and AcceptInvite, so a change to that message
    // touches all three handlers.
    grpc::Status CreateSpace(grpc::ServerContext*, const brivanta::facade::space_management::CreateSpaceRequest*,
        brivanta::facade::space_management::SpaceMutationResponse*) override;
    grpc::Status RenameSpace(grpc::ServerContext*, const brivanta::facade::space_management::RenameSpaceRequest*,
        brivanta::facade::space_management::SpaceMutationResponse*) override;
    // Shares OperationResponse with LeaveSpace, RemoveMember and UnbindNode.
    grpc::Status DeleteSpace(grpc::ServerContext*, const brivanta::facade::space_management::DeleteSpaceRequest*,
        brivanta::facade::space_management::OperationResponse*) override;
    grpc::Status LeaveSpace(grpc::ServerContext*, const brivanta::facade::space_management::LeaveSpaceRequest*,
        brivanta::facade::space_management::OperationResponse*) override;
    grpc::Status ListMembers(grpc::ServerContext*, const brivanta::facade::space_management::ListMembersRequest*,
        brivanta::facade::space_management::ListMembersResponse*) override;
    grpc::Status RemoveMember(grpc::ServerContext*, const brivanta::facade::space_management::RemoveMemberRequest*,
        brivanta::facade::space_management::OperationResponse*) override;
    grpc::Status UpdateMemberRole(grpc::ServerContext*,
        const brivanta::facade::space_management::UpdateMemberRoleRequest*,
        brivanta::facade::space_management::MemberMutationResponse*) override;
    grpc::Status SetMemberRemark(grpc::ServerContext*,
        const brivanta::facade::space_management::SetMemberRemarkRequest*,
        brivanta::facade::space_management::MemberMutationResponse*) override;
    grpc::Status CreateInvite(grpc::ServerContext*, const brivanta::facade::space_management::CreateInviteRequest*,
        brivanta::facade::space_management::CreateInviteResponse*) override;
    grpc::Status AcceptInvite(grpc::ServerContext*, const brivanta::facade::space_management::AcceptInviteRequest*,
        brivanta::facade::space_management::SpaceMutationResponse*) override;
    grpc::Status UnbindNode(grpc::ServerContext*, const brivanta::facade::space_management::UnbindNodeRequest*,
        brivanta::facade::space_management::OperationResponse*) override;

    // The token every demo invitation carries (43 URL-safe characters).
    static const char* const kDemoInviteToken;

private:
    // Returns a pointer rather than a copy, so what a caller writes lands in the summary itself.
    // Keep mutex_ held for as long as the pointer is in use.
    brivanta::facade::space_management::SpaceSummary* findSpace(const std::string& spaceId);

    // Not recursive: a handler that holds it would deadlock by calling another function that locks
    // it again.
    std::mutex mutex_;
    brivanta::facade::space_management::GetOverviewResponse overview_;
    // Using operator[] with an unknown id inserts an empty member list; find() looks up without
    // adding an entry.
    std::map<std::string, std::vector<brivanta::facade::space_management::SpaceMember>> members_;
    // Starts at 0 in each new service object, so two objects count separately.
    int created_ = 0;
};

// The messages come from brivanta::server::referral although the base class is in
// brivanta::facade::referral; an override has to keep those types to match the generated
// signature.
class SampleReferralService final : public brivanta::facade::referral::ReferralFacadeService::Service {
public:
    grpc::Status GetOverview(grpc::ServerContext*, const brivanta::server::referral::GetReferralOverviewRequest*,
        brivanta::server::referral::GetReferralOverviewResponse*) override;
    grpc::Status ListHistory(grpc::ServerContext*, const brivanta::server::referral::ListReferralHistoryRequest*,
        brivanta::server::referral::ListReferralHistoryResponse*) override;
    grpc::Status GetRecord(grpc::ServerContext*, const brivanta::server::referral::GetReferralRecordRequest*,
        brivanta::server::referral::GetReferralRecordResponse*) override;
    grpc::Status Preview(grpc::ServerContext*, const brivanta::server::referral::PreviewReferralRequest*,
        brivanta::server::referral::PreviewReferralResponse*) override;
    grpc::Status Bind(grpc::ServerContext*, const brivanta::server::referral::BindReferralRequest*,
        brivanta::server::referral::BindReferralResponse*) override;

private:
    std::mutex mutex_;
    // Empty in a new object. Concurrent calls share it, so read and write it under mutex_.
    std::string boundCode_;
};

// With no fields there is nothing to lock; a mutable field added here would need a mutex as in the
// other two services.
class SampleLicenseService final : public brivanta::facade::license::LicenseFacadeService::Service {
public:
    grpc::Status GetCreditBalance(grpc::ServerContext*, const brivanta::facade::license::GetCreditBalanceRequest*,
        brivanta::facade::license::GetCreditBalanceResponse*) override;
    grpc::Status GetCreditLedger(grpc::ServerContext*, const brivanta::facade::license::GetCreditLedgerRequest*,
        brivanta::facade::license::GetCreditLedgerResponse*) override;
};

// The server is given pointers to these members, so the struct must outlive it and stay at one
// address. Declared before the server as a local, it is destroyed after it. The mutexes in two of
// the members also rule out copying or moving the struct.
struct SampleSpacesAgent {
    SampleSpaceManagementService spaces;
    SampleReferralService referral;
    SampleLicenseService license;
};

}  // namespace tolvane::test
