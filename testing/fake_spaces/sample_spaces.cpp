#include "testing/fake_spaces/sample_spaces.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <string>

namespace tolvane::test {

namespace sm = brivanta::facade::space_management;
namespace rf = brivanta::server::referral;
namespace lic = brivanta::facade::license;

namespace {

constexpr int kLedgerEntries = 27;

sm::SpaceMember member(const char* userId, const char* email, const char* name, sm::SpaceRole role,
                       const char* remark = "")
{
    sm::SpaceMember result;
    result.set_user_id(userId);
    result.set_email(email);
    result.set_display_name(name);
    result.set_role(role);
    result.set_local_remark(remark);
    return result;
}

void addSpace(sm::GetOverviewResponse& overview, const char* id, const char* name, sm::SpaceRole role, int count,
              int limit)
{
    auto* space = overview.add_spaces();
    space->set_space_id(id);
    space->set_name(name);
    space->set_current_user_role(role);
    space->set_member_count(count);
    space->set_member_limit(limit);
}

template <class Response>
grpc::Status ok(Response* response)
{
    response->set_success(true);
    return grpc::Status::OK;
}

template <class Response>
grpc::Status refused(Response* response, brivanta::client::common::ErrorCode code)
{
    response->set_success(false);
    response->mutable_error()->set_code(code);
    return grpc::Status::OK;
}

google::protobuf::Timestamp timestampIn(std::chrono::seconds offset)
{
    const auto at = std::chrono::system_clock::now() + offset;
    google::protobuf::Timestamp stamp;
    stamp.set_seconds(std::chrono::duration_cast<std::chrono::seconds>(at.time_since_epoch()).count());
    return stamp;
}

rf::ReferralRecord record(const char* id, const char* name, rf::ReferralRewardState state, int64_t credits,
                          std::chrono::hours ago, const char* ledgerId)
{
    rf::ReferralRecord result;
    result.set_binding_id(id);
    result.set_masked_name(name);
    *result.mutable_bound_at() = timestampIn(-ago);
    result.set_state(state);
    result.set_reward_credits(credits);
    result.set_ledger_entry_id(ledgerId);
    return result;
}

lic::CreditLedgerEntryView ledgerEntry(int index)
{
    lic::CreditLedgerEntryView entry;
    entry.set_entry_id("ledger-" + std::to_string(index));
    entry.set_created_at(1'766'100'000 - index * 3'600);
    entry.set_settlement_status(lic::CREDIT_LEDGER_SETTLEMENT_STATUS_SETTLED);
    auto* effect = entry.mutable_effect();
    switch (index % 5) {
    case 0:
        entry.set_ledger_type(lic::CREDIT_LEDGER_TYPE_REFERRAL_REWARD);
        entry.set_direction(lic::CREDIT_LEDGER_DIRECTION_INCOME);
        entry.set_referral_binding_id("binding-1");
        effect->set_available_balance_delta(50);
        break;
    case 1:
        entry.set_ledger_type(lic::CREDIT_LEDGER_TYPE_RESERVE);
        entry.set_direction(lic::CREDIT_LEDGER_DIRECTION_NEUTRAL);
        entry.set_settlement_status(lic::CREDIT_LEDGER_SETTLEMENT_STATUS_RESERVED);
        entry.set_ability_id(lic::FEATURE_ID_P2P_FILE_TRANSFER);
        entry.set_space_id("space-team");
        effect->set_available_balance_delta(-20);
        effect->set_reserved_balance_delta(20);
        break;
    case 2:
        entry.set_ledger_type(lic::CREDIT_LEDGER_TYPE_COMMIT_RESERVED);
        entry.set_direction(lic::CREDIT_LEDGER_DIRECTION_SPEND);
        entry.set_settlement_status(lic::CREDIT_LEDGER_SETTLEMENT_STATUS_COMMITTED);
        entry.set_ability_id(lic::FEATURE_ID_IMAGE_RESIZE);
        entry.set_permission_id("3f2c1a9e-7b4d-4c21-9a8e-5d6f7a8b9c0d");
        effect->set_reserved_balance_delta(-20);
        effect->set_committed_amount(18);
        effect->set_released_amount(2);
        break;
    case 3:
        entry.set_ledger_type(lic::CREDIT_LEDGER_TYPE_OPEN_PERMISSION);
        entry.set_direction(lic::CREDIT_LEDGER_DIRECTION_SPEND);
        entry.set_settlement_status(lic::CREDIT_LEDGER_SETTLEMENT_STATUS_PARTIALLY_COLLECTED);
        entry.set_permission_id("perm-translation-pro");
        effect->set_available_balance_delta(-25);
        effect->set_uncollected_amount(5);
        break;
    default:
        entry.set_ledger_type(lic::CREDIT_LEDGER_TYPE_REGISTRATION_BONUS);
        entry.set_direction(lic::CREDIT_LEDGER_DIRECTION_INCOME);
        effect->set_available_balance_delta(200);
        break;
    }
    return entry;
}

bool matches(const lic::CreditLedgerEntryView& entry, lic::CreditLedgerDirection direction)
{
    return direction == lic::CREDIT_LEDGER_DIRECTION_ALL || direction == lic::CREDIT_LEDGER_DIRECTION_UNSPECIFIED
        || entry.direction() == direction;
}

}  // namespace

const char* const SampleSpaceManagementService::kDemoInviteToken = "Zk3pQ9vR2sT7uW1xY5zA8bC4dE6fG0hJ-_mN2oP4qRs";

SampleSpaceManagementService::SampleSpaceManagementService()
{
    overview_.set_success(true);
    auto* quota = overview_.mutable_quota();
    quota->set_private_space_limit(3);
    quota->set_private_space_used(1);
    quota->set_login_node_limit(3);
    quota->set_login_node_used(2);
    addSpace(overview_, "public", "公共空间", sm::SPACE_ROLE_MEMBER, 128, 0);
    addSpace(overview_, "space-home", "家庭空间", sm::SPACE_ROLE_OWNER, 3, 10);
    addSpace(overview_, "space-team", "设计团队", sm::SPACE_ROLE_ADMIN, 4, 20);
    auto* current = overview_.add_nodes();
    current->set_node_id("node-demo-1");
    current->set_device_name("工作站");
    current->set_client_version("1.8.0");
    current->set_active(true);
    current->set_current(true);
    auto* laptop = overview_.add_nodes();
    laptop->set_node_id("node-demo-2");
    laptop->set_device_name("笔记本");
    laptop->set_client_version("1.7.2");
    members_["space-home"] = {
        member("u-demo", "demo@tolvane.test", "Tolvane Demo", sm::SPACE_ROLE_OWNER),
        member("u-lin", "lin@tolvane.test", "林晓", sm::SPACE_ROLE_MEMBER, "表妹"),
        member("u-guest", "guest@tolvane.test", "", sm::SPACE_ROLE_VIEWER),
    };
    members_["space-team"] = {
        member("u-chen", "chen@tolvane.test", "陈老师", sm::SPACE_ROLE_OWNER),
        member("u-demo", "demo@tolvane.test", "Tolvane Demo", sm::SPACE_ROLE_ADMIN),
        member("u-zhao", "zhao@tolvane.test", "赵一", sm::SPACE_ROLE_MEMBER),
        member("u-qian", "qian@tolvane.test", "钱二", sm::SPACE_ROLE_VIEWER),
    };
}

sm::SpaceSummary* SampleSpaceManagementService::findSpace(const std::string& spaceId)
{
    for (auto& space : *overview_.mutable_spaces()) {
        if (space.space_id() == spaceId) {
            return &space;
        }
    }
    return nullptr;
}

grpc::Status SampleSpaceManagementService::GetOverview(grpc::ServerContext*, const sm::GetOverviewRequest*,
                                                       sm::GetOverviewResponse* response)
{
    std::lock_guard lock(mutex_);
    *response = overview_;
    return grpc::Status::OK;
}

grpc::Status SampleSpaceManagementService::CreateSpace(grpc::ServerContext*, const sm::CreateSpaceRequest* request,
                                                       sm::SpaceMutationResponse* response)
{
    std::lock_guard lock(mutex_);
    auto* quota = overview_.mutable_quota();
    if (quota->private_space_used() >= quota->private_space_limit()) {
        return refused(response, brivanta::client::common::ERROR_CODE_RESOURCE_EXHAUSTED);
    }
    const std::string id = "space-new-" + std::to_string(++created_);
    addSpace(overview_, id.c_str(), request->name().c_str(), sm::SPACE_ROLE_OWNER, 1, 10);
    quota->set_private_space_used(quota->private_space_used() + 1);
    members_[id] = {member("u-demo", "demo@tolvane.test", "Tolvane Demo", sm::SPACE_ROLE_OWNER)};
    *response->mutable_space() = *findSpace(id);
    return ok(response);
}

grpc::Status SampleSpaceManagementService::RenameSpace(grpc::ServerContext*, const sm::RenameSpaceRequest* request,
                                                       sm::SpaceMutationResponse* response)
{
    std::lock_guard lock(mutex_);
    sm::SpaceSummary* space = findSpace(request->space_id());
    if (!space) {
        return refused(response, brivanta::client::common::ERROR_CODE_NOT_FOUND);
    }
    space->set_name(request->name());
    *response->mutable_space() = *space;
    return ok(response);
}

grpc::Status SampleSpaceManagementService::DeleteSpace(grpc::ServerContext*, const sm::DeleteSpaceRequest* request,
                                                       sm::OperationResponse* response)
{
    std::lock_guard lock(mutex_);
    auto* spaces = overview_.mutable_spaces();
    for (int i = 0; i < spaces->size(); ++i) {
        if (spaces->Get(i).space_id() == request->space_id()) {
            spaces->DeleteSubrange(i, 1);
            auto* quota = overview_.mutable_quota();
            quota->set_private_space_used(std::max(0, quota->private_space_used() - 1));
            return ok(response);
        }
    }
    return refused(response, brivanta::client::common::ERROR_CODE_NOT_FOUND);
}

grpc::Status SampleSpaceManagementService::LeaveSpace(grpc::ServerContext* context,
                                                      const sm::LeaveSpaceRequest* request,
                                                      sm::OperationResponse* response)
{
    sm::DeleteSpaceRequest removal;
    removal.set_space_id(request->space_id());
    return DeleteSpace(context, &removal, response);
}

grpc::Status SampleSpaceManagementService::ListMembers(grpc::ServerContext*, const sm::ListMembersRequest* request,
                                                       sm::ListMembersResponse* response)
{
    std::lock_guard lock(mutex_);
    for (const sm::SpaceMember& each : members_[request->space_id()]) {
        *response->add_members() = each;
    }
    return ok(response);
}

grpc::Status SampleSpaceManagementService::RemoveMember(grpc::ServerContext*, const sm::RemoveMemberRequest* request,
                                                        sm::OperationResponse* response)
{
    std::lock_guard lock(mutex_);
    auto& list = members_[request->space_id()];
    std::erase_if(list, [&](const sm::SpaceMember& each) { return each.user_id() == request->user_id(); });
    if (sm::SpaceSummary* space = findSpace(request->space_id())) {
        space->set_member_count(static_cast<int>(list.size()));
    }
    return ok(response);
}

grpc::Status SampleSpaceManagementService::UpdateMemberRole(grpc::ServerContext*,
                                                            const sm::UpdateMemberRoleRequest* request,
                                                            sm::MemberMutationResponse* response)
{
    std::lock_guard lock(mutex_);
    for (sm::SpaceMember& each : members_[request->space_id()]) {
        if (each.user_id() == request->user_id()) {
            each.set_role(request->role());
            *response->mutable_member() = each;
            return ok(response);
        }
    }
    return refused(response, brivanta::client::common::ERROR_CODE_NOT_FOUND);
}

grpc::Status SampleSpaceManagementService::SetMemberRemark(grpc::ServerContext*,
                                                           const sm::SetMemberRemarkRequest* request,
                                                           sm::MemberMutationResponse* response)
{
    std::lock_guard lock(mutex_);
    for (sm::SpaceMember& each : members_[request->space_id()]) {
        if (each.user_id() == request->user_id()) {
            each.set_local_remark(request->remark());
            *response->mutable_member() = each;
            return ok(response);
        }
    }
    return refused(response, brivanta::client::common::ERROR_CODE_NOT_FOUND);
}

grpc::Status SampleSpaceManagementService::CreateInvite(grpc::ServerContext*, const sm::CreateInviteRequest* request,
                                                        sm::CreateInviteResponse* response)
{
    response->set_invite_id("invite-" + request->space_id());
    response->set_token(kDemoInviteToken);
    response->set_share_link(std::string("https://tolvane.test/invite/space#token=") + kDemoInviteToken);
    response->set_max_uses(request->max_uses());
    *response->mutable_expires_at() = timestampIn(std::chrono::seconds(request->expires_in_seconds()));
    return ok(response);
}

grpc::Status SampleSpaceManagementService::AcceptInvite(grpc::ServerContext*, const sm::AcceptInviteRequest* request,
                                                        sm::SpaceMutationResponse* response)
{
    std::lock_guard lock(mutex_);
    if (request->token() != kDemoInviteToken) {
        return refused(response, brivanta::client::common::ERROR_CODE_NOT_FOUND);
    }
    if (!findSpace("space-invited")) {
        addSpace(overview_, "space-invited", "读书会", sm::SPACE_ROLE_MEMBER, 6, 30);
        members_["space-invited"] = {member("u-wu", "wu@tolvane.test", "吴老师", sm::SPACE_ROLE_OWNER),
                                     member("u-demo", "demo@tolvane.test", "Tolvane Demo", sm::SPACE_ROLE_MEMBER)};
    }
    *response->mutable_space() = *findSpace("space-invited");
    return ok(response);
}

grpc::Status SampleSpaceManagementService::UnbindNode(grpc::ServerContext*, const sm::UnbindNodeRequest* request,
                                                      sm::OperationResponse* response)
{
    std::lock_guard lock(mutex_);
    auto* nodes = overview_.mutable_nodes();
    for (int i = 0; i < nodes->size(); ++i) {
        if (nodes->Get(i).node_id() == request->node_id() && !nodes->Get(i).current()) {
            nodes->DeleteSubrange(i, 1);
            overview_.mutable_quota()->set_login_node_used(nodes->size());
            return ok(response);
        }
    }
    return refused(response, brivanta::client::common::ERROR_CODE_NOT_FOUND);
}

grpc::Status SampleReferralService::GetOverview(grpc::ServerContext*, const rf::GetReferralOverviewRequest*,
                                                rf::GetReferralOverviewResponse* response)
{
    std::lock_guard lock(mutex_);
    response->set_success(true);
    response->set_personal_code("K7M2P9QX");
    response->set_share_url("https://tolvane.test/r/K7M2P9QX?src=app");
    response->set_reward_per_invite(50);
    response->set_daily_limit(500);
    response->set_today_reward_credits(100);
    response->set_remaining_rewards(8);
    *response->mutable_server_now() = timestampIn(std::chrono::seconds(0));
    *response->mutable_resets_at() = timestampIn(std::chrono::hours(5) + std::chrono::minutes(7));
    response->set_total_invited(3);
    response->set_total_rewarded_credits(150);
    response->set_bound_code(boundCode_);
    if (!boundCode_.empty()) {
        *response->mutable_bound_at() = timestampIn(std::chrono::seconds(0));
    }
    return grpc::Status::OK;
}

grpc::Status SampleReferralService::ListHistory(grpc::ServerContext*, const rf::ListReferralHistoryRequest*,
                                                rf::ListReferralHistoryResponse* response)
{
    response->set_success(true);
    *response->add_records() = record("binding-1", "张**", rf::REFERRAL_REWARD_STATE_REWARDED, 50, std::chrono::hours(3),
                                      "ledger-0");
    *response->add_records() = record("binding-2", "l***@tolvane.test", rf::REFERRAL_REWARD_STATE_PENDING, 0,
                                      std::chrono::hours(26), "");
    *response->add_records() = record("binding-3", "王*", rf::REFERRAL_REWARD_STATE_DAILY_LIMIT, 0,
                                      std::chrono::hours(50), "");
    return grpc::Status::OK;
}

grpc::Status SampleReferralService::GetRecord(grpc::ServerContext* context, const rf::GetReferralRecordRequest* request,
                                              rf::GetReferralRecordResponse* response)
{
    rf::ListReferralHistoryResponse history;
    ListHistory(context, nullptr, &history);
    for (const rf::ReferralRecord& each : history.records()) {
        if (each.binding_id() == request->binding_id()) {
            response->set_success(true);
            *response->mutable_record() = each;
            return grpc::Status::OK;
        }
    }
    response->set_message("记录不存在");
    return grpc::Status::OK;
}

grpc::Status SampleReferralService::Preview(grpc::ServerContext*, const rf::PreviewReferralRequest* request,
                                            rf::PreviewReferralResponse* response)
{
    std::string code = request->code();
    for (char& c : code) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    if (code.size() != 8 || code == "K7M2P9QX") {
        response->set_message(code == "K7M2P9QX" ? "不能绑定自己的邀请码" : "邀请码无效");
        return grpc::Status::OK;
    }
    response->set_success(true);
    response->set_normalized_code(code);
    return grpc::Status::OK;
}

grpc::Status SampleReferralService::Bind(grpc::ServerContext*, const rf::BindReferralRequest* request,
                                         rf::BindReferralResponse* response)
{
    std::lock_guard lock(mutex_);
    boundCode_ = request->code();
    response->set_success(true);
    response->set_bound_code(boundCode_);
    *response->mutable_record() = record("binding-self", "Tolvane Demo", rf::REFERRAL_REWARD_STATE_PENDING, 0,
                                         std::chrono::hours(0), "");
    return grpc::Status::OK;
}

grpc::Status SampleLicenseService::GetCreditBalance(grpc::ServerContext*, const lic::GetCreditBalanceRequest*,
                                                    lic::GetCreditBalanceResponse* response)
{
    response->set_success(true);
    auto* balance = response->mutable_balance();
    balance->set_balance(1280);
    balance->set_reserved_balance(20);
    balance->set_total_spent(340);
    balance->set_total_rewarded(150);
    balance->set_state(lic::CREDIT_BALANCE_VIEW_STATE_ACTIVE);
    return grpc::Status::OK;
}

grpc::Status SampleLicenseService::GetCreditLedger(grpc::ServerContext*, const lic::GetCreditLedgerRequest* request,
                                                   lic::GetCreditLedgerResponse* response)
{
    std::vector<lic::CreditLedgerEntryView> matching;
    for (int i = 0; i < kLedgerEntries; ++i) {
        lic::CreditLedgerEntryView entry = ledgerEntry(i);
        if (matches(entry, request->direction())
            && (request->space_id().empty() || entry.space_id() == request->space_id())) {
            matching.push_back(std::move(entry));
        }
    }
    // The cursor's entry id is the index of the page's first entry, in this fake only.
    const size_t start = request->has_cursor() ? std::stoul(request->cursor().entry_id()) : 0;
    const size_t size = request->page_size() > 0 ? static_cast<size_t>(request->page_size()) : 20;
    for (size_t i = start; i < matching.size() && i < start + size; ++i) {
        *response->add_entries() = matching[i];
    }
    if (start + size < matching.size()) {
        response->mutable_next_cursor()->set_entry_id(std::to_string(start + size));
    }
    response->set_total(static_cast<int64_t>(matching.size()));
    response->set_success(true);
    return grpc::Status::OK;
}

}  // namespace tolvane::test
