/*
 * Fills the settings side of a fake LAN agent with sample data and scripts its handlers for the
 * global configuration, the shares and the peer access rules. The sample data sits in one state
 * object that the handlers share, so what one call creates, changes or removes shows in the next
 * read. Handlers that touch the state hold its mutex for their whole body, since gRPC may run
 * calls on several threads at once. Each call of scriptSampleLanSettings builds a fresh state, so
 * two agents never see each other's changes.
 */
#include "testing/fake_lan/sample_lan.h"

#include <memory>
#include <mutex>

namespace tolvane::test {

namespace {

// The mutex guards the other fields once the handlers are installed. A std::mutex cannot be
// copied, so the lambdas share this struct through a shared_ptr instead of capturing it by value.
struct SampleLanSettings {
    std::mutex mutex;
    ls::LANGlobalConfig config;
    std::vector<ls::ShareConfig> shares;
    std::vector<ls::PeerAccessControlRecord> rules;
    // One counter serves new shares and new rules alike: a share created first becomes
    // share-new-1, and a rule created after it becomes rule-new-2.
    int nextId = 1;
};

ls::ShareConfig sampleShare(const std::string& id, const std::string& name, const std::string& path, bool file,
    const std::string& suffix)
{
    ls::ShareConfig share;
    share.set_share_id(id);
    share.set_name(name);
    share.set_local_path(path);
    share.set_is_file(file);
    share.set_suffix(suffix);
    return share;
}

// Builds the seeded rules as well as those set by a request, so a field added here has to be
// supplied by both.
ls::PeerAccessControlRecord sampleRule(const std::string& id, const std::string& nodeId, const std::string& ip,
    const std::string& name, ls::PeerAccessMode mode, const std::string& note, std::int64_t updatedSeconds)
{
    ls::PeerAccessControlRecord rule;
    rule.set_record_id(id);
    rule.set_node_id(nodeId);
    rule.set_ip_address(ip);
    rule.set_display_name(name);
    rule.set_access_mode(mode);
    rule.set_note(note);
    rule.mutable_updated_at()->set_seconds(updatedSeconds);
    return rule;
}

} // namespace

void scriptSampleLanSettings(SampleLanAgent& lan)
{
    // Each lambda that captures the pointer holds a reference, so the state outlives this function
    // for as long as one of those handlers is kept.
    auto state = std::make_shared<SampleLanSettings>();
    state->config.set_enabled(true);
    state->config.set_display_name("Tolvane Studio");
    state->config.set_has_password(true);
    state->config.set_grpc_port(50051);
    // A fixed number: adding or removing rules through the handlers below does not change it.
    state->config.set_peer_count(2);
    state->config.set_security_notice("🔒 LAN 通道已设置密码，仅持有密码的节点可以连接");
    state->shares.push_back(sampleShare("share-local-1", "设计资料", "/home/demo/Design", false, ""));
    state->shares.push_back(sampleShare("share-local-2", "年度报告.pdf", "/home/demo/年度报告.pdf", true, ".pdf"));
    // This rule has an address but no display name and the next one a display name but no address,
    // so views meet both partial forms.
    state->rules.push_back(sampleRule("rule-1", "peer-unknown-42", "192.168.1.99", "", ls::PEER_ACCESS_MODE_DENY,
        "异常访问来源", 1'767'225'600));
    state->rules.push_back(sampleRule("rule-2", "peer-studio-7f3a91", "", "Studio", ls::PEER_ACCESS_MODE_ALLOW,
        "办公电脑", 1'767'225'600));

    auto& global = lan.globalConfig;
    global.getLANConfig.answerWith([state](const ls::GetLANConfigRequest&, ls::GetLANConfigResponse* reply) {
        std::lock_guard lock(state->mutex);
        *reply->mutable_config() = state->config;
        return grpc::Status::OK;
    });
    // Merges by field presence, not by value: a request that carries only enabled = false switches
    // the LAN off and keeps the display name, whereas testing the value itself would lose that
    // explicit false. The reply holds the whole configuration after the merge.
    global.updateLANConfig.answerWith([state](const ls::UpdateLANConfigRequest& request, ls::UpdateLANConfigResponse* reply) {
        std::lock_guard lock(state->mutex);
        if (request.has_enabled())
            state->config.set_enabled(request.enabled());
        if (request.has_display_name())
            state->config.set_display_name(request.display_name());
        if (request.has_share_compute())
            state->config.set_share_compute(request.share_compute());
        if (request.has_share_knowledge())
            state->config.set_share_knowledge(request.share_knowledge());
        *reply->mutable_config() = state->config;
        return grpc::Status::OK;
    });
    global.setLANPassword.answerWith([state](const ls::SetLANPasswordRequest& request, ls::SetLANPasswordResponse* reply) {
        std::lock_guard lock(state->mutex);
        // Only whether a password exists is kept, not its text; an empty password turns the flag
        // off again.
        state->config.set_has_password(!request.password().empty());
        reply->set_success(true);
        return grpc::Status::OK;
    });
    // Captures no state and so needs no lock: it reports success and keeps nothing of the
    // nickname.
    global.setPeerNickname.answerWith([](const ls::SetPeerNicknameRequest&, ls::SetPeerNicknameResponse* reply) {
        reply->set_success(true);
        return grpc::Status::OK;
    });

    auto& shares = lan.shareConfig;
    shares.listShareConfigs.answerWith([state](const ls::ListShareConfigsRequest&, ls::ListShareConfigsResponse* reply) {
        std::lock_guard lock(state->mutex);
        reply->set_success(true);
        for (const auto& share : state->shares)
            *reply->add_configs() = share;
        return grpc::Status::OK;
    });
    shares.createShareConfig.answerWith([state](const ls::CreateShareConfigRequest& request,
                                           ls::CreateShareConfigResponse* reply) {
        std::lock_guard lock(state->mutex);
        // The id is drawn while the lock is held, so two creations at once cannot get the same
        // number. The stored share and the reply are copies of the same object, which is how the
        // caller learns the id.
        auto share = sampleShare("share-new-" + std::to_string(state->nextId++), request.name(), request.local_path(),
            request.is_file(), request.suffix());
        state->shares.push_back(share);
        reply->set_success(true);
        *reply->mutable_config() = share;
        return grpc::Status::OK;
    });
    shares.deleteShareConfig.answerWith([state](const ls::DeleteShareConfigRequest& request,
                                           ls::DeleteShareConfigResponse* reply) {
        std::lock_guard lock(state->mutex);
        // An unknown id matches nothing and the call still succeeds, so deleting the same share
        // twice gives the same reply.
        std::erase_if(state->shares, [&](const ls::ShareConfig& s) { return s.share_id() == request.share_id(); });
        reply->set_success(true);
        return grpc::Status::OK;
    });

    auto& nodes = lan.nodes;
    nodes.listPeerAccessControls.answerWith([state](const ls::ListPeerAccessControlsRequest&,
                                               ls::ListPeerAccessControlsResponse* reply) {
        std::lock_guard lock(state->mutex);
        reply->set_success(true);
        for (const auto& rule : state->rules)
            *reply->add_records() = rule;
        return grpc::Status::OK;
    });
    nodes.getPeerAccessControl.answerWith([state](const ls::GetPeerAccessControlRequest& request,
                                             ls::GetPeerAccessControlResponse* reply) {
        std::lock_guard lock(state->mutex);
        // Success is reported even when no rule matches; the record is then left unset, and that
        // is the only sign of a miss.
        reply->set_success(true);
        for (const auto& rule : state->rules) {
            // Rules may have an empty node id, as one set by address alone does, so without the
            // first test an empty request would match them. The loop runs to the end, so among
            // several rules for one node the last wins.
            if (!request.node_id().empty() && rule.node_id() == request.node_id())
                *reply->mutable_record() = rule;
        }
        return grpc::Status::OK;
    });
    nodes.setPeerAccessControl.answerWith([state](const ls::SetPeerAccessControlRequest& request,
                                             ls::SetPeerAccessControlResponse* reply) {
        std::lock_guard lock(state->mutex);
        // An empty record id asks for a new rule and uses up a number; a given id is kept, whether
        // or not a rule with it exists.
        std::string id = request.record_id().empty() ? "rule-new-" + std::to_string(state->nextId++) : request.record_id();
        // The rule is rebuilt whole from the request, not merged: its display name is empty and
        // its time is the same fixed one the seeded rules carry.
        auto rule = sampleRule(id, request.node_id(), request.ip_address(), "", request.access_mode(), request.note(),
            1'767'225'600);
        auto found = std::find_if(state->rules.begin(), state->rules.end(),
            [&](const ls::PeerAccessControlRecord& r) { return r.record_id() == id; });
        // Replacing in place keeps the rule's position in the list, while a new one goes to the
        // end.
        if (found != state->rules.end())
            *found = rule;
        else
            state->rules.push_back(rule);
        reply->set_success(true);
        *reply->mutable_record() = rule;
        return grpc::Status::OK;
    });
    nodes.removePeerAccessControl.answerWith([state](const ls::RemovePeerAccessControlRequest& request,
                                                ls::RemovePeerAccessControlResponse* reply) {
        std::lock_guard lock(state->mutex);
        std::erase_if(state->rules,
            [&](const ls::PeerAccessControlRecord& r) { return r.record_id() == request.record_id(); });
        reply->set_success(true);
        return grpc::Status::OK;
    });
}

} // namespace tolvane::test
