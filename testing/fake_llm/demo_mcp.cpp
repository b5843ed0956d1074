/*
 * Answers the feature service's gRPC calls from lists held in memory, so a client can list, add,
 * edit, remove, install and upgrade MCP servers without a real node agent. The constructor seeds
 * two servers, their tools and two market entries; handlers that read or change these members take
 * one mutex first. Installing and upgrading are two-step: a prepare call returns a plan with a
 * digest, and the second call must send that digest back along with the user's approval. A refusal
 * travels inside the response, while the gRPC status stays OK. Each install or upgrade attempt,
 * refused or not, leaves an audit record.
 */
#include "testing/fake_llm/demo_mcp.h"

#include "testing/fake_node_agent/fake_node_agent_server.h"

#include <algorithm>
#include <chrono>

namespace tolvane::test {

namespace llm = brivanta::facade::llm;

namespace {

// Shared by the seeded market entry, the plan and both prepare handlers, which compare the
// requested market id with it.
constexpr char kRepoHubEntry[] = "market-repohub";
// Stands for the digest the node agent would compute over the plan; fixed in the demo.
const std::string kPlanDigest(32, '\x5a');
// Differs from the install digest, so a client that sends an install plan's digest to
// UpgradeMCPServer is refused.
const std::string kUpgradeDigest(32, '\x5b');

// Builds a stdio server entry whose command line reads as npx -y followed by the package. The tool
// count is simply stored, so the caller has to keep it equal to the number of tools it adds for
// that server.
llm::MCPServer server(const std::string& id, const std::string& name, const std::string& package, int tools,
    bool enabled)
{
    llm::MCPServer message;
    message.set_server_id(id);
    message.set_name(name);
    message.set_transport_type("stdio");
    message.set_endpoint("npx");
    message.add_args("-y");
    message.add_args(package);
    message.set_is_enabled(enabled);
    message.set_tool_count(tools);
    return message;
}

// Copies the owner's id and name into the tool. The id is the link that RemoveMCPServer and
// RefreshMCPTools match on, so the owner must already carry its final id here.
llm::MCPTool tool(const std::string& id, const llm::MCPServer& owner, const std::string& name,
    const std::string& description)
{
    llm::MCPTool message;
    message.set_tool_id(id);
    message.set_server_id(owner.server_id());
    message.set_server_name(owner.name());
    message.set_name(name);
    message.set_description(description);
    message.set_is_enabled(true);
    return message;
}

// Builds the plan afresh for each call; both the install preparation and the upgrade preparation
// hand it out, the latter as the target plan. Only the expiry varies between calls, and the digest
// does not depend on it.
llm::MCPServerInstallPlan repohubPlan()
{
    llm::MCPServerInstallPlan plan;
    plan.set_market_id(kRepoHubEntry);
    plan.set_target_os("linux");
    plan.set_target_arch("amd64");
    plan.set_plan_digest(kPlanDigest);
    plan.set_display_name("RepoHub");
    plan.set_source_name("示例市场");
    plan.set_trust_level(llm::MCP_MARKET_TRUST_LEVEL_VERIFIED);
    plan.add_risk_flags(llm::MCP_MARKET_RISK_FLAG_EXECUTES_LOCAL_PROCESS);
    plan.add_risk_flags(llm::MCP_MARKET_RISK_FLAG_REQUIRES_API_KEY);
    plan.add_risk_flags(llm::MCP_MARKET_RISK_FLAG_REQUIRES_NETWORK);
    auto* dependency = plan.mutable_dependency();
    dependency->set_runtime(llm::MCP_MARKET_RUNTIME_TYPE_NODE);
    dependency->set_package_manager(llm::MCP_MARKET_PACKAGE_MANAGER_TYPE_NPM);
    dependency->set_package_name("@demo/repohub-mcp");
    dependency->set_package_version("1.2.0");
    dependency->set_may_download_packages(true);
    auto* permissions = plan.mutable_permissions();
    permissions->set_starts_local_process(true);
    permissions->add_executable_names("npx");
    permissions->add_network_hosts("api.repohub.test");
    permissions->set_network_access(llm::MCP_INSTALL_NETWORK_ACCESS_DECLARED_HOSTS);
    permissions->set_filesystem_access(llm::MCP_INSTALL_FILESYSTEM_ACCESS_NONE);
    // This key name recurs in the environment keys and the required secrets below, and
    // InstallMCPServer looks for the same literal among the secrets it receives. A rename has to
    // reach all of them, or an install that follows the plan is rejected.
    permissions->add_secret_keys("REPOHUB_TOKEN");
    auto* configuration = plan.mutable_configuration();
    configuration->set_transport_type(llm::MCP_MARKET_TRANSPORT_TYPE_STDIO);
    configuration->set_endpoint("npx");
    configuration->add_args("-y");
    configuration->add_args("@demo/repohub-mcp@1.2.0");
    configuration->add_env_keys("REPOHUB_TOKEN");
    auto* token = plan.add_required_secrets();
    token->set_key("REPOHUB_TOKEN");
    token->set_label("RepoHub Token");
    token->set_description("具有仓库读取权限的个人访问令牌");
    token->set_required(true);
    // The same three names are added as tools by InstallMCPServer, which also reports a count of
    // 3; a change to this list belongs there too.
    for (const char* name : {"search_repositories", "get_issue", "create_issue"})
        plan.add_tool_preview()->set_name(name);
    // Counted from the wall clock, because the field carries seconds since the epoch; the expiry
    // lies one hour after the moment the plan is built.
    const auto expiry = std::chrono::system_clock::now() + std::chrono::hours(1);
    plan.mutable_expires_at()->set_seconds(std::chrono::duration_cast<std::chrono::seconds>(expiry.time_since_epoch()).count());
    return plan;
}

// Reports a refusal in the message body and still returns an OK status, so a client has to read
// the success flag and not the status alone. Works for any response type with a success field and
// an error submessage.
template <class Response>
grpc::Status refuse(Response* response, const char* message)
{
    response->set_success(false);
    response->mutable_error()->set_message(message);
    return grpc::Status::OK;
}

} // namespace

// Seeds the starting state. The servers go in before the tools, because each tool reads its owner
// out of servers_ by index; the counts 2 and 1 match the tools added right after. No lock is
// needed, as no other thread can reach the object yet.
DemoMcp::DemoMcp()
{
    servers_.push_back(server("mcp-files", "filesystem", "@demo/filesystem-mcp", 2, true));
    servers_.push_back(server("mcp-fetch", "fetch", "@demo/fetch-mcp", 1, false));
    tools_.push_back(tool("files-read", servers_[0], "read_file", "读取工作区中的文件"));
    tools_.push_back(tool("files-write", servers_[0], "write_file", "在工作区中写入文件"));
    tools_.push_back(tool("fetch-url", servers_[1], "fetch_url", "抓取网页并转为文本"));

    llm::MCPMarketEntry repohub;
    repohub.set_market_id(kRepoHubEntry);
    repohub.set_display_name("RepoHub");
    repohub.set_source_name("示例市场");
    repohub.set_description("浏览仓库、议题和拉取请求。");
    repohub.add_tags("开发");
    repohub.set_target_os("linux");
    repohub.add_transport_types(llm::MCP_MARKET_TRANSPORT_TYPE_STDIO);
    repohub.mutable_install_manifest()->set_transport_type(llm::MCP_MARKET_TRANSPORT_TYPE_STDIO);
    repohub.mutable_install_manifest()->mutable_linux_template()->set_endpoint_template("npx");
    market_.push_back(repohub);
    // This entry names a transport but has no Linux template. PrepareMCPServerInstall turns it
    // down by its market id and does not inspect the manifest.
    llm::MCPMarketEntry draft;
    draft.set_market_id("market-notes");
    draft.set_display_name("Notes");
    draft.set_source_name("社区");
    draft.set_description("清单尚未提供启动方式，暂不能安装。");
    draft.mutable_install_manifest()->set_transport_type(llm::MCP_MARKET_TRANSPORT_TYPE_STDIO);
    market_.push_back(draft);
    reranker_.set_mode(llm::RAG_RERANKER_MODE_BUILTIN);
    webSearch_.set_provider(llm::WEB_SEARCH_PROVIDER_DUCKDUCKGO);
    webSearch_.set_http_method("GET");
    webSearch_.set_max_results(5);
    webSearch_.set_enabled(true);
}

// Hands over a pointer to this object, which therefore has to stay alive for as long as the server
// may call it.
void DemoMcp::addTo(FakeNodeAgentServer& server)
{
    server.addService(this);
}

grpc::Status DemoMcp::ListMCPServers(grpc::ServerContext*, const llm::ListMCPServersRequest*,
    llm::ListMCPServersResponse* response)
{
    // A synchronous gRPC server may run handlers on several threads at once, so the lock is held
    // while the entries are copied into the response.
    std::lock_guard lock(mutex_);
    response->set_success(true);
    for (const auto& entry : servers_)
        *response->add_servers() = entry;
    return grpc::Status::OK;
}

// Accepts the server as described and enables it at once. No tools are created for it, so a later
// refresh of this server finds 0.
grpc::Status DemoMcp::AddMCPServer(grpc::ServerContext*, const llm::AddMCPServerRequest* request,
    llm::AddMCPServerResponse* response)
{
    std::lock_guard lock(mutex_);
    llm::MCPServer added;
    // The counter only grows, so an id is not handed out again after a removal: add, remove, add
    // gives demo-added-1 and then demo-added-2.
    added.set_server_id("demo-added-" + std::to_string(++added_));
    added.set_name(request->name());
    added.set_transport_type(request->transport_type());
    added.set_endpoint(request->endpoint());
    *added.mutable_args() = request->args();
    // Only the fact that a key was given is kept; the key itself is dropped with the request.
    added.set_has_api_key(!request->api_key().empty());
    added.set_is_enabled(true);
    servers_.push_back(added);
    response->set_success(true);
    *response->mutable_server() = added;
    return grpc::Status::OK;
}

// Removes the server together with its tools, so that ListMCPTools shows none without an owner. An
// unknown id removes nothing and still succeeds, which makes repeated removal harmless.
grpc::Status DemoMcp::RemoveMCPServer(grpc::ServerContext*, const llm::RemoveMCPServerRequest* request,
    llm::RemoveMCPServerResponse* response)
{
    std::lock_guard lock(mutex_);
    const std::string id = request->server_id();
    std::erase_if(servers_, [&](const llm::MCPServer& entry) { return entry.server_id() == id; });
    std::erase_if(tools_, [&](const llm::MCPTool& entry) { return entry.server_id() == id; });
    response->set_success(true);
    return grpc::Status::OK;
}

// Applies a partial edit: a field absent from the request keeps its stored value. The response
// carries the entry as it stands after the edit, and an unknown id is refused without changing
// anything.
grpc::Status DemoMcp::UpdateMCPServer(grpc::ServerContext*, const llm::UpdateMCPServerRequest* request,
    llm::UpdateMCPServerResponse* response)
{
    std::lock_guard lock(mutex_);
    for (auto& entry : servers_) {
        if (entry.server_id() != request->server_id())
            continue;
        if (request->has_is_enabled())
            entry.set_is_enabled(request->is_enabled());
        if (request->has_name())
            entry.set_name(request->name());
        if (request->has_transport_type())
            entry.set_transport_type(request->transport_type());
        if (request->has_endpoint())
            entry.set_endpoint(request->endpoint());
        if (request->has_api_key())
            entry.set_has_api_key(true);
        // A repeated field cannot tell "not sent" from "sent empty", hence the separate flag. An
        // empty list without the flag keeps the stored arguments, an empty list with it clears
        // them, and a non-empty list replaces them either way.
        if (request->should_clear_args() || request->args_size() > 0)
            *entry.mutable_args() = request->args();
        response->set_success(true);
        *response->mutable_server() = entry;
        return grpc::Status::OK;
    }
    return refuse(response, "unknown server");
}

// Contacts no server: the result is the number of tools already stored under the id. For the
// seeded mcp-files that is 2; an unknown id succeeds with 0.
grpc::Status DemoMcp::RefreshMCPTools(grpc::ServerContext*, const llm::RefreshMCPToolsRequest* request,
    llm::RefreshMCPToolsResponse* response)
{
    std::lock_guard lock(mutex_);
    // Disabled tools are counted too, since only the owner's id is compared.
    const auto count = std::count_if(tools_.begin(), tools_.end(),
        [&](const llm::MCPTool& entry) { return entry.server_id() == request->server_id(); });
    response->set_success(true);
    response->set_tools_discovered(static_cast<int>(count));
    return grpc::Status::OK;
}

grpc::Status DemoMcp::ListMCPTools(grpc::ServerContext*, const llm::ListMCPToolsRequest*,
    llm::ListMCPToolsResponse* response)
{
    std::lock_guard lock(mutex_);
    response->set_success(true);
    for (const auto& entry : tools_)
        *response->add_tools() = entry;
    return grpc::Status::OK;
}

// Switches a single tool, and the owning server's own enabled flag is left as it is.
grpc::Status DemoMcp::SetMCPToolEnabled(grpc::ServerContext*, const llm::SetMCPToolEnabledRequest* request,
    llm::SetMCPToolEnabledResponse* response)
{
    std::lock_guard lock(mutex_);
    for (auto& entry : tools_) {
        if (entry.tool_id() == request->tool_id()) {
            entry.set_is_enabled(request->enabled());
            response->set_success(true);
            return grpc::Status::OK;
        }
    }
    return refuse(response, "unknown tool");
}

grpc::Status DemoMcp::ListMCPMarketEntries(grpc::ServerContext*, const llm::ListMCPMarketEntriesRequest* request,
    llm::ListMCPMarketEntriesResponse* response)
{
    std::lock_guard lock(mutex_);
    response->set_success(true);
    response->set_target_os("linux");
    for (const auto& entry : market_) {
        // The match is case-sensitive and looks at the display name alone: "Repo" finds RepoHub,
        // "repo" does not. An empty keyword lists everything.
        if (request->keyword().empty() || entry.display_name().find(request->keyword()) != std::string::npos)
            *response->add_entries() = entry;
    }
    // Counts the entries that matched, not the whole market.
    response->set_total(response->entries_size());
    return grpc::Status::OK;
}

// Takes no lock, because it reads only constants and the request. Nothing is remembered about the
// plan; InstallMCPServer recognises it by the fixed digest.
grpc::Status DemoMcp::PrepareMCPServerInstall(grpc::ServerContext*, const llm::PrepareMCPServerInstallRequest* request,
    llm::PrepareMCPServerInstallResponse* response)
{
    if (request->market_id() != kRepoHubEntry)
        return refuse(response, "entry cannot be installed");
    response->set_success(true);
    *response->mutable_plan() = repohubPlan();
    return grpc::Status::OK;
}

// Carries out a plan once the approval, the digest and a non-empty token are all there. The audit
// record is begun before the checks, so a refused attempt is recorded as well.
grpc::Status DemoMcp::InstallMCPServer(grpc::ServerContext*, const llm::InstallMCPServerRequest* request,
    llm::InstallMCPServerResponse* response)
{
    std::lock_guard lock(mutex_);
    llm::MCPInstallAuditRecord audit;
    // Audit records are never removed, so the list's size plus one gives a fresh number: the first
    // is audit-1.
    audit.set_audit_id("audit-" + std::to_string(audits_.size() + 1));
    audit.set_market_id(request->market_id());
    audit.set_operation(llm::MCP_INSTALL_AUDIT_OPERATION_INSTALL);
    audit.mutable_created_at()->set_seconds(std::chrono::duration_cast<std::chrono::seconds>(
        std::chrono::system_clock::now().time_since_epoch()).count());
    const bool tokenGiven = std::any_of(request->secrets().begin(), request->secrets().end(),
        [](const llm::MCPInstallSecretInput& secret) { return secret.key() == "REPOHUB_TOKEN" && !secret.value().empty(); });
    if (!request->user_approved() || request->plan_digest() != kPlanDigest || !tokenGiven) {
        audit.set_outcome(llm::MCP_INSTALL_AUDIT_OUTCOME_REJECTED);
        // A missing token takes precedence as the reason. With both a wrong digest and no token
        // the record says the secret input is invalid; with the token present, a wrong digest or a
        // missing approval is recorded as an invalid plan.
        audit.set_reason(tokenGiven ? llm::MCP_INSTALL_AUDIT_REASON_INVALID_PLAN
                                    : llm::MCP_INSTALL_AUDIT_REASON_SECRET_INPUT_INVALID);
        // Inserted at the front, so that the listing runs from newest to oldest.
        audits_.insert(audits_.begin(), audit);
        return refuse(response, "install refused");
    }
    // Looked up before anything is added, because the answer also decides the outcome: a second
    // install adds no duplicates and is recorded as idempotent, while one made after a removal
    // counts as succeeded again.
    const bool present = std::any_of(servers_.begin(), servers_.end(),
        [](const llm::MCPServer& entry) { return entry.server_id() == "mcp-repohub"; });
    if (!present) {
        servers_.push_back(server("mcp-repohub", "RepoHub", "@demo/repohub-mcp@1.2.0", 3, true));
        // This reference points into servers_, so nothing may be appended to that vector while it
        // is in use; the lines below grow only tools_.
        const llm::MCPServer& added = servers_.back();
        tools_.push_back(tool("repohub-search", added, "search_repositories", "按关键词搜索仓库"));
        tools_.push_back(tool("repohub-issue", added, "get_issue", "读取一个议题"));
        tools_.push_back(tool("repohub-create", added, "create_issue", "在仓库中创建议题"));
    }
    audit.set_outcome(present ? llm::MCP_INSTALL_AUDIT_OUTCOME_IDEMPOTENT : llm::MCP_INSTALL_AUDIT_OUTCOME_SUCCEEDED);
    audit.set_reason(llm::MCP_INSTALL_AUDIT_REASON_NONE);
    audit.set_server_id("mcp-repohub");
    audit.set_tools_discovered(3);
    audits_.insert(audits_.begin(), audit);
    // The search below needs no check for a missing entry: the server was either present already
    // or has just been added under the same lock.
    response->set_success(true);
    *response->mutable_server() = *std::find_if(servers_.begin(), servers_.end(),
        [](const llm::MCPServer& entry) { return entry.server_id() == "mcp-repohub"; });
    response->set_tools_discovered(3);
    response->set_audit_id(audit.audit_id());
    return grpc::Status::OK;
}

// Offers an upgrade only for the server that came from the market, and only while it is still in
// the list. Success opens a session, which stays until UpgradeMCPServer or CancelMCPServerUpgrade
// erases it.
grpc::Status DemoMcp::PrepareMCPServerUpgrade(grpc::ServerContext*, const llm::PrepareMCPServerUpgradeRequest* request,
    llm::PrepareMCPServerUpgradeResponse* response)
{
    std::lock_guard lock(mutex_);
    const bool installed = std::any_of(servers_.begin(), servers_.end(),
        [&](const llm::MCPServer& entry) { return entry.server_id() == request->server_id(); });
    if (request->market_id() != kRepoHubEntry || request->server_id() != "mcp-repohub" || !installed)
        return refuse(response, "no market upgrade for this server");
    upgradeSessions_.push_back("upgrade-" + std::to_string(upgradeSessions_.size() + 1));
    response->set_success(true);
    auto* plan = response->mutable_plan();
    plan->set_session_id(upgradeSessions_.back());
    plan->set_server_id(request->server_id());
    plan->set_upgrade_digest(kUpgradeDigest);
    *plan->mutable_target_plan() = repohubPlan();
    return grpc::Status::OK;
}

// Completes a session opened by PrepareMCPServerUpgrade. The server entry itself is not altered;
// what changes is the session list and the audit history.
grpc::Status DemoMcp::UpgradeMCPServer(grpc::ServerContext*, const llm::UpgradeMCPServerRequest* request,
    llm::UpgradeMCPServerResponse* response)
{
    std::lock_guard lock(mutex_);
    llm::MCPInstallAuditRecord audit;
    audit.set_audit_id("audit-" + std::to_string(audits_.size() + 1));
    audit.set_market_id(request->market_id());
    audit.set_operation(llm::MCP_INSTALL_AUDIT_OPERATION_UPGRADE);
    audit.set_server_id(request->server_id());
    audit.mutable_created_at()->set_seconds(std::chrono::duration_cast<std::chrono::seconds>(
        std::chrono::system_clock::now().time_since_epoch()).count());
    const bool known = std::find(upgradeSessions_.begin(), upgradeSessions_.end(), request->session_id()) != upgradeSessions_.end();
    const auto found = std::find_if(servers_.begin(), servers_.end(),
        [&](const llm::MCPServer& entry) { return entry.server_id() == request->server_id(); });
    // The four conditions share one refusal and one audit reason. The session is not erased on
    // this path, so the client can try again with the same session id, for instance after the user
    // has approved.
    if (!request->user_approved() || !known || request->upgrade_digest() != kUpgradeDigest || found == servers_.end()) {
        audit.set_outcome(llm::MCP_INSTALL_AUDIT_OUTCOME_REJECTED);
        audit.set_reason(llm::MCP_INSTALL_AUDIT_REASON_INVALID_PLAN);
        audits_.insert(audits_.begin(), audit);
        return refuse(response, "upgrade refused");
    }
    // Uses up the session: a second upgrade call with the same id no longer finds it and is
    // rejected.
    std::erase(upgradeSessions_, request->session_id());
    // The market's version is the one installed.
    audit.set_outcome(llm::MCP_INSTALL_AUDIT_OUTCOME_IDEMPOTENT);
    audit.set_reason(llm::MCP_INSTALL_AUDIT_REASON_NONE);
    audit.set_tools_discovered(3);
    audits_.insert(audits_.begin(), audit);
    // The iterator found earlier is still valid here, since only the session list and the audits
    // were modified in between.
    response->set_success(true);
    *response->mutable_server() = *found;
    response->set_tools_discovered(3);
    response->set_audit_id(audit.audit_id());
    return grpc::Status::OK;
}

grpc::Status DemoMcp::CancelMCPServerUpgrade(grpc::ServerContext*, const llm::CancelMCPServerUpgradeRequest* request,
    llm::CancelMCPServerUpgradeResponse* response)
{
    std::lock_guard lock(mutex_);
    // A prepared upgrade is dropped; one already carried out has nothing left to stop.
    const bool prepared = std::erase(upgradeSessions_, request->session_id()) > 0;
    // Cancelling an unknown or finished session also succeeds; the flag below tells the client
    // whether there was anything to cancel.
    response->set_success(true);
    response->set_cancellation_requested(prepared);
    return grpc::Status::OK;
}

// Returns one page of the history, newest first. With 5 records, offset 2 and limit 2 yield the
// records at indices 2 and 3; an offset of 5 yields an empty page.
grpc::Status DemoMcp::ListMCPInstallAudits(grpc::ServerContext*, const llm::ListMCPInstallAuditsRequest* request,
    llm::ListMCPInstallAuditsResponse* response)
{
    std::lock_guard lock(mutex_);
    response->set_success(true);
    // A limit of zero or less means no limit, so the full size stands in for it.
    const int limit = request->limit() > 0 ? request->limit() : static_cast<int>(audits_.size());
    for (int i = request->offset(); i < static_cast<int>(audits_.size()) && i < request->offset() + limit; ++i)
        *response->add_records() = audits_[static_cast<std::size_t>(i)];
    // The size of the whole history rather than of this page, so a client can tell whether more
    // pages follow.
    response->set_total(static_cast<int>(audits_.size()));
    return grpc::Status::OK;
}

grpc::Status DemoMcp::GetWebSearchConfig(grpc::ServerContext*, const llm::GetWebSearchConfigRequest*,
    llm::GetWebSearchConfigResponse* response)
{
    std::lock_guard lock(mutex_);
    response->set_success(true);
    *response->mutable_settings() = webSearch_;
    return grpc::Status::OK;
}

grpc::Status DemoMcp::SetWebSearchConfig(grpc::ServerContext*, const llm::SetWebSearchConfigRequest* request,
    llm::SetWebSearchConfigResponse* response)
{
    std::lock_guard lock(mutex_);
    // The settings are replaced; whether a key is stored is the node agent's own record.
    const bool hadKey = webSearch_.has_api_key();
    // Overwrites the stored flag with whatever the client sent, which is why hadKey is read
    // beforehand and the flag is worked out again on the next line.
    webSearch_ = request->settings();
    // Clearing wins even when a new key is sent along. Otherwise an earlier key stays on record:
    // saving a different result count without a key leaves the flag true if it was true before.
    webSearch_.set_has_api_key(request->should_clear_api_key() ? false : hadKey || !request->api_key().empty());
    response->set_success(true);
    *response->mutable_settings() = webSearch_;
    return grpc::Status::OK;
}

grpc::Status DemoMcp::GetRerankerConfig(grpc::ServerContext*, const llm::GetRerankerConfigRequest*,
    llm::GetRerankerConfigResponse* response)
{
    std::lock_guard lock(mutex_);
    response->set_success(true);
    *response->mutable_settings() = reranker_;
    return grpc::Status::OK;
}

// Replaces the settings as a whole, unlike UpdateMCPServer: a field the client leaves out falls
// back to its default, so a client should send the complete settings.
grpc::Status DemoMcp::SetRerankerConfig(grpc::ServerContext*, const llm::SetRerankerConfigRequest* request,
    llm::SetRerankerConfigResponse* response)
{
    std::lock_guard lock(mutex_);
    reranker_ = request->settings();
    response->set_success(true);
    *response->mutable_settings() = reranker_;
    return grpc::Status::OK;
}

} // namespace tolvane::test
