#include "testing/fake_llm/demo_skills.h"

#include "testing/fake_node_agent/fake_node_agent_server.h"

#include <chrono>

namespace tolvane::test {
namespace {

const std::string kDependencyDigest(32, '\x3c');
const std::string kPlanDigest(32, '\x4d');
const std::string kConsumerDigest(32, '\x5e');

llm::Skill demoSkill(const std::string& id, const std::string& title, const std::string& description,
    llm::SkillCategory category, int tokens, bool builtin = false)
{
    llm::Skill skill;
    skill.set_skill_id(id);
    skill.set_title(title);
    skill.set_description(description);
    skill.set_category(category);
    skill.set_token_estimate(tokens);
    skill.set_is_builtin(builtin);
    skill.set_is_enabled(true);
    return skill;
}

llm::SkillDependency searchDependency()
{
    llm::SkillDependency dependency;
    dependency.set_dependency_id("web-search");
    dependency.mutable_mcp()->set_market_id("market-web-search");
    dependency.mutable_mcp()->set_tool_name("search");
    return dependency;
}

llm::SkillDependency secretDependency()
{
    llm::SkillDependency dependency;
    dependency.set_dependency_id("crm-token");
    dependency.mutable_secret()->set_key("CRM_TOKEN");
    dependency.mutable_secret()->set_environment_name("CRM_TOKEN");
    dependency.mutable_secret()->set_script_relative_path("scripts/fetch_accounts.py");
    return dependency;
}

llm::SkillDependency toolDependency()
{
    llm::SkillDependency dependency;
    dependency.set_dependency_id("files");
    dependency.mutable_tool()->set_tool_id("read_file");
    return dependency;
}

// The market plan of the web search server the research skill needs: a remote endpoint, no secret.
llm::MCPServerInstallPlan webSearchPlan()
{
    llm::MCPServerInstallPlan plan;
    plan.set_market_id("market-web-search");
    plan.set_target_os("linux");
    plan.set_target_arch("amd64");
    plan.set_plan_digest(kPlanDigest);
    plan.set_display_name("Web Search");
    plan.set_source_name("示例市场");
    plan.set_trust_level(llm::MCP_MARKET_TRUST_LEVEL_OFFICIAL);
    plan.add_risk_flags(llm::MCP_MARKET_RISK_FLAG_REQUIRES_NETWORK);
    plan.mutable_dependency()->set_runtime(llm::MCP_MARKET_RUNTIME_TYPE_REMOTE_HTTP);
    plan.mutable_permissions()->set_network_access(llm::MCP_INSTALL_NETWORK_ACCESS_DECLARED_HOSTS);
    plan.mutable_permissions()->add_network_hosts("search.example.test");
    plan.mutable_permissions()->set_filesystem_access(llm::MCP_INSTALL_FILESYSTEM_ACCESS_NONE);
    plan.mutable_configuration()->set_transport_type(llm::MCP_MARKET_TRANSPORT_TYPE_STREAMABLE_HTTP);
    plan.mutable_configuration()->set_endpoint("https://search.example.test/mcp");
    plan.add_tool_preview()->set_name("search");
    const auto expiry = std::chrono::system_clock::now() + std::chrono::hours(1);
    plan.mutable_expires_at()->set_seconds(std::chrono::duration_cast<std::chrono::seconds>(expiry.time_since_epoch()).count());
    return plan;
}

llm::SkillDependencyStatus status(const llm::SkillDependency& dependency, llm::SkillDependencyState state,
    llm::SkillDependencyReason reason)
{
    llm::SkillDependencyStatus made;
    *made.mutable_dependency() = dependency;
    made.set_state(state);
    made.set_reason(reason);
    return made;
}

std::vector<llm::Skill> demoSkills()
{
    std::vector<llm::Skill> skills{
        demoSkill("reviewer", "代码评审官", "以资深评审的视角指出风险与改进点", llm::SKILL_CATEGORY_ROLE, 900, true),
        demoSkill("crm-analyst", "客户数据分析", "读取 CRM 客户清单并汇总续约风险", llm::SKILL_CATEGORY_DOMAIN, 2400),
        demoSkill("researcher", "联网调研", "检索公开资料并整理成带出处的摘要", llm::SKILL_CATEGORY_WORKFLOW, 3100),
        demoSkill("style-guide", "C++ 编码规范", "命名、头文件与错误处理的团队约定", llm::SKILL_CATEGORY_CODING, 1600, true),
    };
    *skills[1].add_dependencies() = secretDependency();
    *skills[2].add_dependencies() = searchDependency();
    *skills[3].add_dependencies() = toolDependency();
    skills[2].add_tags("搜索");
    skills[3].add_tags("C++");
    return skills;
}

} // namespace

DemoSkills::DemoSkills()
{
    // Removing the file server would leave the coding skill without its optional file reader.
    service.analyzeRemoval.answerWith([](const llm::AnalyzeMCPServerRemovalRequest& request,
                                          llm::AnalyzeMCPServerRemovalResponse* reply) {
        reply->set_success(true);
        auto* plan = reply->mutable_plan();
        plan->set_server_id(request.server_id());
        plan->set_impact_digest(std::string(32, '\x3c'));
        if (request.server_id() == "mcp-files") {
            auto* impact = plan->add_impacts();
            impact->set_skill_id("demo-coder");
            impact->set_skill_title("代码助手");
            impact->set_dependency_id("files-reader");
            impact->set_tool_name("read_file");
            impact->set_required(false);
            impact->set_binding_kind(llm::SKILL_MCP_DEPENDENCY_BINDING_KIND_DIRECT_SERVER);
        }
        return grpc::Status::OK;
    });
    service.listSkills.answerWith([](const llm::ListSkillsRequest&, llm::ListSkillsResponse* reply) {
        reply->set_success(true);
        for (const llm::Skill& skill : demoSkills())
            *reply->add_skills() = skill;
        return grpc::Status::OK;
    });
    service.inspect.answerWith([this](const llm::InspectSkillDependenciesRequest& request,
                                   llm::InspectSkillDependenciesResponse* reply) {
        reply->set_success(true);
        for (const std::string& id : request.skill_ids()) {
            llm::SkillDependencyInspection* report = reply->add_inspections();
            report->set_skill_id(id);
            if (id == "researcher") {
                *report = researcherReport();
            } else if (id == "crm-analyst") {
                auto* asked = report->add_statuses();
                *asked = status(secretDependency(), llm::SKILL_DEPENDENCY_STATE_USER_INPUT_REQUIRED,
                    llm::SKILL_DEPENDENCY_REASON_SECRET_REQUIRED);
                asked->set_resolved_consumer_sha256(kConsumerDigest);
            } else if (id == "style-guide") {
                report->set_ready_for_selection(true);
                *report->add_statuses() =
                    status(toolDependency(), llm::SKILL_DEPENDENCY_STATE_AVAILABLE, llm::SKILL_DEPENDENCY_REASON_NONE);
            } else {
                report->set_ready_for_selection(true);
            }
        }
        return grpc::Status::OK;
    });
    service.prepare.answerWith([](const llm::PrepareSkillDependencyInstallRequest& request,
                                   llm::PrepareSkillDependencyInstallResponse* reply) {
        if (request.skill_id() != "researcher" || request.dependency_id() != "web-search")
            return grpc::Status(grpc::StatusCode::NOT_FOUND, "no such dependency");
        reply->set_success(true);
        llm::SkillDependencyInstallPlan* plan = reply->mutable_plan();
        plan->set_skill_id("researcher");
        plan->set_dependency_id("web-search");
        plan->set_dependency_digest(kDependencyDigest);
        plan->set_kind(llm::SKILL_DEPENDENCY_INSTALL_KIND_MCP_MARKET);
        *plan->mutable_mcp_server_plan() = webSearchPlan();
        return grpc::Status::OK;
    });
    service.install.answerWith([this](const llm::InstallSkillDependencyRequest& request,
                                   llm::InstallSkillDependencyResponse* reply) {
        if (request.dependency_digest() != kDependencyDigest || request.mcp_plan_digest() != kPlanDigest
            || !request.user_approved())
            return grpc::Status(grpc::StatusCode::FAILED_PRECONDITION, "plan changed");
        searchInstalled_ = true;
        reply->set_success(true);
        *reply->mutable_inspection() = researcherReport();
        return grpc::Status::OK;
    });
    service.sync.answerWith([](const llm::SyncSkillRepoRequest&, llm::SyncSkillRepoResponse* reply) {
        reply->set_success(true);
        reply->set_status(llm::SYNC_STATUS_DONE);
        reply->set_skill_count(4);
        return grpc::Status::OK;
    });
}

llm::SkillDependencyInspection DemoSkills::researcherReport() const
{
    llm::SkillDependencyInspection report;
    report.set_skill_id("researcher");
    const bool installed = searchInstalled_;
    report.set_ready_for_selection(installed);
    *report.add_statuses() = installed
        ? status(searchDependency(), llm::SKILL_DEPENDENCY_STATE_AVAILABLE, llm::SKILL_DEPENDENCY_REASON_NONE)
        : status(searchDependency(), llm::SKILL_DEPENDENCY_STATE_MISSING, llm::SKILL_DEPENDENCY_REASON_MCP_SERVER_UNAVAILABLE);
    return report;
}

void DemoSkills::addTo(FakeNodeAgentServer& server)
{
    server.addService(&service);
}

} // namespace tolvane::test
