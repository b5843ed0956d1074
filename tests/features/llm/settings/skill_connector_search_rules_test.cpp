// How the app reads skills and their dependency reports, builds dependency installs, keys connector
// action requests, and reads and saves the web search and reranker settings.

#include "features/llm/data/connectors/connector_action_rules.h"
#include "features/llm/data/connectors/connector_request_ids.h"
#include "features/llm/data/common/llm_request_error.h"
#include "features/llm/data/skills/skill_dependency_install.h"
#include "features/llm/data/skills/skill_dependency_reading.h"
#include "features/llm/data/features/web_search_reranker_settings.h"
#include "features/llm/data/features/web_search_settings.h"

#include <gtest/gtest.h>

#include <QUuid>

#include <functional>

namespace tolvane {
namespace {

// Reading never fails on odd input: dependencies without a requirement are removed, and unset or
// unknown enum numbers become a fixed known value.
TEST(SkillDependencyReading, DependenciesWithoutRequirementAreDroppedAndUnknownsFallBack)
{
    llm::Skill skill;
    auto* tool = skill.add_dependencies();
    tool->set_dependency_id("tool");
    tool->mutable_tool()->set_tool_id("t");
    // Empty entries stand both between two good ones and at the end, so a removal that skips the
    // element after a removed one, or the last one, would show up in the size.
    skill.add_dependencies()->set_dependency_id("empty");
    auto* mcp = skill.add_dependencies();
    mcp->set_dependency_id("mcp");
    mcp->mutable_tool()->set_tool_id("replaced");
    // The requirement is a oneof, so setting mcp discards the tool set on the line before. The
    // dependency keeps a single requirement and is read as kMcp.
    mcp->mutable_mcp()->set_server_id("s");
    skill.add_dependencies()->set_dependency_id("empty2");
    // Edits the skill in place and keeps the order of what remains: of four entries, "tool" moves
    // to index 0 and "mcp" to index 1.
    SkillDependencyReading::dropEmptyDependencies(skill);
    ASSERT_EQ(skill.dependencies_size(), 2);
    EXPECT_EQ(skill.dependencies(0).dependency_id(), "tool");
    EXPECT_EQ(skill.dependencies(1).dependency_id(), "mcp");
    EXPECT_EQ(skill.dependencies(1).requirement_case(), llm::SkillDependency::kMcp);

    llm::SkillRuntimeDependency runtime;
    // A kind that was never set reads as Python, and so does the unknown number 40 below. DENO
    // shows that known kinds are left alone.
    EXPECT_EQ(SkillDependencyReading::runtimeKind(runtime), llm::SKILL_RUNTIME_KIND_PYTHON);
    runtime.set_kind(static_cast<llm::SkillRuntimeKind>(40));
    EXPECT_EQ(SkillDependencyReading::runtimeKind(runtime), llm::SKILL_RUNTIME_KIND_PYTHON);
    runtime.set_kind(llm::SKILL_RUNTIME_KIND_DENO);
    EXPECT_EQ(SkillDependencyReading::runtimeKind(runtime), llm::SKILL_RUNTIME_KIND_DENO);

    llm::SkillDependencyStatus status;
    // An empty status reads as the unfavourable case, so a report that says nothing is not taken
    // for a satisfied dependency.
    EXPECT_EQ(SkillDependencyReading::state(status), llm::SKILL_DEPENDENCY_STATE_INCOMPATIBLE);
    EXPECT_EQ(SkillDependencyReading::reason(status), llm::SKILL_DEPENDENCY_REASON_INVALID_DECLARATION);
    status.set_state(llm::SKILL_DEPENDENCY_STATE_MISSING);
    // State and reason are read separately: the unknown reason 77 falls back while the known state
    // MISSING is kept.
    status.set_reason(static_cast<llm::SkillDependencyReason>(77));
    EXPECT_EQ(SkillDependencyReading::state(status), llm::SKILL_DEPENDENCY_STATE_MISSING);
    EXPECT_EQ(SkillDependencyReading::reason(status), llm::SKILL_DEPENDENCY_REASON_INVALID_DECLARATION);
    // Takes the plain number rather than the enum. Both 0 and 12 give IDLE, while a known status
    // such as PULLING passes through.
    EXPECT_EQ(SkillDependencyReading::syncStatus(0), llm::SYNC_STATUS_IDLE);
    EXPECT_EQ(SkillDependencyReading::syncStatus(12), llm::SYNC_STATUS_IDLE);
    EXPECT_EQ(SkillDependencyReading::syncStatus(llm::SYNC_STATUS_PULLING), llm::SYNC_STATUS_PULLING);

    llm::InspectSkillDependenciesResponse inspections;
    auto* first = inspections.add_inspections();
    first->set_skill_id("a");
    inspections.add_inspections()->set_skill_id("b");
    auto* later = inspections.add_inspections();
    // A second inspection for "a". Filing goes by skill id and the later entry wins, so three
    // inspections give two entries and "a" is the one that is ready.
    later->set_skill_id("a");
    later->set_ready_for_selection(true);
    const auto filed = SkillDependencyReading::fileInspections(inspections);
    ASSERT_EQ(filed.size(), 2u);
    EXPECT_TRUE(filed.at("a").ready_for_selection());
}

// A plan that passes every check. The tests copy it and break one thing at a time, so a new rule
// for plans has to be met here first.
llm::SkillDependencyInstallPlan skillPlan()
{
    llm::SkillDependencyInstallPlan plan;
    plan.set_skill_id("skill");
    plan.set_dependency_id("dep");
    // The digest is raw bytes and must be 32 long. The byte used is not printable, so the install
    // request has to carry it unchanged and not as text.
    plan.set_dependency_digest(std::string(32, '\x01'));
    plan.set_kind(llm::SKILL_DEPENDENCY_INSTALL_KIND_MCP_MARKET);
    auto* mcp = plan.mutable_mcp_server_plan();
    mcp->set_plan_digest("mcp-digest");
    mcp->set_target_os("linux");
    // Declares TOKEN as required, which is what makes the install without a value fail at the end
    // of the test below.
    auto* secret = mcp->add_required_secrets();
    secret->set_key("TOKEN");
    secret->set_required(true);
    return plan;
}

// Checks the plan rule next to the request builder, so that a plan refused by one is refused by
// the other.
TEST(SkillDependencyInstall, OnlyACompleteMarketPlanIsInstalled)
{
    using Edit = std::function<void(llm::SkillDependencyInstallPlan&)>;
    // The digest is tried one byte under and one byte over the limit, which pins an exact length
    // of 32 rather than a minimum.
    const std::vector<std::pair<const char*, Edit>> refused = {
        {"31-byte digest", [](auto& p) { p.set_dependency_digest(std::string(31, 'x')); }},
        {"33-byte digest", [](auto& p) { p.set_dependency_digest(std::string(33, 'x')); }},
        {"unspecified kind", [](auto& p) { p.set_kind(llm::SKILL_DEPENDENCY_INSTALL_KIND_UNSPECIFIED); }},
        {"no MCP plan", [](auto& p) { p.clear_mcp_server_plan(); }},
    };
    // The untouched plan must pass first. Each false in the loop then comes from that row's single
    // edit.
    EXPECT_TRUE(SkillDependencyInstall::isAcceptablePlan(skillPlan()));
    for (const auto& [name, edit] : refused) {
        // A fresh plan for each row, so edits do not add up.
        auto plan = skillPlan();
        edit(plan);
        EXPECT_FALSE(SkillDependencyInstall::isAcceptablePlan(plan)) << name;
        EXPECT_THROW(SkillDependencyInstall::install(plan, {}), LlmRequestError) << name;
    }

    llm::MCPInstallSecretInput token;
    token.set_key("TOKEN");
    token.set_value("s3cret");
    const auto request = SkillDependencyInstall::install(skillPlan(), {token});
    EXPECT_EQ(request.skill_id(), "skill");
    EXPECT_EQ(request.dependency_id(), "dep");
    EXPECT_EQ(request.dependency_digest(), std::string(32, '\x01'));
    // The request takes two things from the nested server plan, its digest and its target system.
    // The skill plan's own digest travels beside them in a separate field.
    EXPECT_EQ(request.mcp_plan_digest(), "mcp-digest");
    EXPECT_EQ(request.target_os(), "linux");
    EXPECT_TRUE(request.user_approved());
    ASSERT_EQ(request.secrets_size(), 1);
    // The key remains and only the value is gone. Naming a required secret is not enough; it must
    // have a value.
    token.clear_value();
    EXPECT_THROW(SkillDependencyInstall::install(skillPlan(), {token}), LlmRequestError);
}

// Ids are created on first use and then repeated for the same action, with separate tables for
// start and cancel. Each start table entry counts towards a fixed limit.
TEST(ConnectorRequestIds, OneKeyPerActionAndKindInBoundedTables)
{
    ConnectorRequestIds ids;
    const std::string start = ids.startRequestId("a1");
    EXPECT_EQ(QUuid::fromString(QString::fromStdString(start)).version(), QUuid::Random);
    // 32 hex digits and 4 hyphens make 36 characters, so the id is written without the braces that
    // QUuid adds by default.
    EXPECT_EQ(start.size(), 36u);
    EXPECT_EQ(ids.startRequestId("a1"), start);
    const std::string cancel = ids.cancelRequestId("a1");
    // The same action has a different id for cancelling, so a cancel cannot be mistaken for a
    // repeat of the start.
    EXPECT_NE(cancel, start);
    EXPECT_EQ(ids.cancelRequestId("a1"), cancel);

    // Counts from 1 because "a1" already holds one place: 1 + 1023 new ids fill the table to
    // exactly 1024 without dropping anything.
    for (std::size_t i = 1; i < ConnectorRequestIds::kMaxIds; ++i)
        ids.startRequestId("b" + std::to_string(i));
    EXPECT_EQ(ids.startIdCount(), 1024u);
    // Asking twice for an id that is held returns the same one and adds no entry, even when the
    // table is full.
    EXPECT_EQ(ids.startRequestId("b7"), ids.startRequestId("b7"));
    EXPECT_EQ(ids.startIdCount(), 1024u);
    EXPECT_EQ(ids.startRequestId("a1"), start) << "a held action drops nothing";
    // The 1025th action pushes out the oldest entry. That is "a1", although it was asked for just
    // before, so age counts from when an id was added and not from its last use.
    ids.startRequestId("new");
    EXPECT_EQ(ids.startIdCount(), 1024u);
    // Once its entry is gone, "a1" gets a new id, so a start sent after that is no longer a repeat
    // of the first.
    EXPECT_NE(ids.startRequestId("a1"), start) << "the oldest id made room";
    // Filling the start table left the cancel table alone; it still holds just the one entry for
    // "a1".
    EXPECT_EQ(ids.cancelIdCount(), 1u);
}

// Covers the request builders, which take their ids from the shared table, and the rules by which
// a list of actions is shown.
TEST(ConnectorActionRules, RequestsAndTheActionListReadAsStated)
{
    ConnectorRequestIds ids;
    const auto action = ConnectorActionRules::actionOfApproval("act", "sha", "appr");
    const auto start = ConnectorActionRules::start(action, action.approval_id(), ids);
    EXPECT_EQ(start.action_id(), "act");
    EXPECT_EQ(start.expected_action_sha256(), "sha");
    EXPECT_EQ(start.approval_id(), "appr");
    // Building the request again gives the same request id, so sending a start twice still names
    // one request.
    EXPECT_EQ(ConnectorActionRules::start(action, "appr", ids).request_id(), start.request_id());
    EXPECT_NE(ConnectorActionRules::cancel(action, ids).request_id(), start.request_id());

    const auto list = ConnectorActionRules::listActions("run");
    // Compares the whole serialized message, so a changed default or any additional field would be
    // noticed.
    EXPECT_EQ(list.SerializeAsString(), std::string("\x0a\x03run\x10\x64", 7));
    EXPECT_THROW(ConnectorActionRules::listActions("  "), LlmRequestError);

    struct Case {
        llm::ConnectorActionState state;
        llm::ConnectorActionApprovalState approval;
        bool start;
        bool cancel;
    };
    // Starting needs PREPARED, or WAITING_APPROVAL with the approval given. An approval alone is
    // not enough: a RUNNING action has one and cannot be started again. Cancelling works in each
    // listed state but SUCCEEDED.
    const std::vector<Case> cases = {
        {llm::CONNECTOR_ACTION_STATE_PREPARED, llm::CONNECTOR_ACTION_APPROVAL_STATE_UNSPECIFIED, true, true},
        {llm::CONNECTOR_ACTION_STATE_WAITING_APPROVAL, llm::CONNECTOR_ACTION_APPROVAL_STATE_APPROVED, true, true},
        {llm::CONNECTOR_ACTION_STATE_WAITING_APPROVAL, llm::CONNECTOR_ACTION_APPROVAL_STATE_PENDING, false, true},
        {llm::CONNECTOR_ACTION_STATE_RUNNING, llm::CONNECTOR_ACTION_APPROVAL_STATE_APPROVED, false, true},
        {llm::CONNECTOR_ACTION_STATE_SUCCEEDED, llm::CONNECTOR_ACTION_APPROVAL_STATE_APPROVED, false, false},
    };
    for (const auto& c : cases) {
        llm::ConnectorActionAuditRecord record;
        record.mutable_action()->set_state(c.state);
        record.set_approval_state(c.approval);
        // The two enum numbers are printed with a failure, since the rows have no names.
        EXPECT_EQ(ConnectorActionRules::canStart(record), c.start) << c.state << "/" << c.approval;
        EXPECT_EQ(ConnectorActionRules::canCancel(record), c.cancel) << c.state << "/" << c.approval;
    }

    llm::ConnectorActionTarget target;
    target.set_resource_id("inbox");
    // The origin and the resource id share a oneof, so setting the origin removes the resource id
    // set just before. The label then shows whichever of the two was set last.
    target.set_browser_origin("https://mail.example");
    EXPECT_FALSE(target.has_resource_id());
    EXPECT_EQ(ConnectorActionRules::targetLabel(target), QStringLiteral("https://mail.example"));
    target.set_resource_id("inbox");
    EXPECT_EQ(ConnectorActionRules::targetLabel(target), QStringLiteral("inbox"));

    // The three ids are added without removing the earlier ones, which gives the order of choice:
    // the cancel id first, then the start id, then the plain request id.
    llm::ConnectorActionAuditEvent event;
    event.mutable_action_snapshot()->set_request_id("r");
    EXPECT_EQ(ConnectorActionRules::eventRequestId(event), QStringLiteral("r"));
    event.mutable_action_snapshot()->set_start_request_id("s");
    EXPECT_EQ(ConnectorActionRules::eventRequestId(event), QStringLiteral("s"));
    event.mutable_action_snapshot()->set_cancel_request_id("c");
    EXPECT_EQ(ConnectorActionRules::eventRequestId(event), QStringLiteral("c"));
}

// Reading fills in what is missing, and saving trims text and removes what the user did not enter.
TEST(WebSearchSettings, ReadsWithDefaultsAndSavesWithoutTheStoredKeyFlag)
{
    llm::WebSearchSettings stored;
    stored.set_provider(llm::WEB_SEARCH_PROVIDER_CUSTOM);
    const auto read = WebSearchSettings::read(stored);
    EXPECT_EQ(read.max_results(), 5);
    EXPECT_EQ(read.http_method(), "GET");
    // A negative count is replaced by the default 5, just like one that was never set; it is not
    // raised to the nearest allowed value.
    stored.set_max_results(-3);
    EXPECT_EQ(WebSearchSettings::read(stored).max_results(), 5);

    EXPECT_FALSE(WebSearchSettings::asksForApiKey(llm::WEB_SEARCH_PROVIDER_DUCKDUCKGO));
    EXPECT_FALSE(WebSearchSettings::asksForApiKey(llm::WEB_SEARCH_PROVIDER_UNSPECIFIED));
    EXPECT_TRUE(WebSearchSettings::asksForApiKey(llm::WEB_SEARCH_PROVIDER_TAVILY));

    llm::WebSearchSettings edited = read;
    edited.set_endpoint_url("  https://search.example/q  ");
    // Set on purpose, as it would be in settings read from the node agent, so that each row can
    // show it being removed on save.
    edited.set_has_api_key(true);
    struct Case {
        const char* name;
        // What the key field held, with nullopt when there was no such field, next to the key that
        // may be sent, with nullopt when none may.
        std::optional<std::string> typed;
        std::optional<std::string> sent;
    };
    const std::vector<Case> cases = {
        {"no key field", std::nullopt, std::nullopt},
        {"empty key", std::string(), std::nullopt},
        {"blank key", std::string("   "), std::nullopt},
        {"typed key", std::string(" k-1 "), std::string("k-1")},
    };
    for (const auto& c : cases) {
        const auto request = WebSearchSettings::save(edited, c.typed);
        // Here has_api_key() on the request means that a key is present to be sent. The check on
        // the settings below reads the bool field of the same name.
        EXPECT_EQ(request.has_api_key(), c.sent.has_value()) << c.name;
        if (c.sent) {
            EXPECT_EQ(request.api_key(), *c.sent) << c.name;
        }
        // No row asks for the stored key to be cleared. A save without a typed key leaves that key
        // out and does not request its removal.
        EXPECT_FALSE(request.should_clear_api_key()) << c.name;
        EXPECT_FALSE(request.settings().has_api_key()) << c.name;
        EXPECT_EQ(request.settings().endpoint_url(), "https://search.example/q") << c.name;
    }
}

// Follows a reranker choice from the provider list through mode and provider changes to the
// request that is sent.
TEST(RerankerSettingsRules, ModesCandidatesAndSaves)
{
    llm::ListProvidersResponse providers;
    const auto add = [&providers](const char* id, bool active, llm::ProviderValidationStatus status,
                         const char* model) {
        auto* provider = providers.add_providers();
        provider->set_provider_id(id);
        provider->set_is_active(active);
        // The mutable accessor would create the report, so it is skipped for UNSPECIFIED. That
        // provider then has no validation report at all.
        if (status != llm::PROVIDER_VALIDATION_STATUS_UNSPECIFIED)
            provider->mutable_validation_report()->set_status(status);
        provider->set_model_name(model);
    };
    // A candidate must be active, have passed validation and name a model. The first providers are
    // turned down and the last two stay, in the order they were listed.
    add("inactive", false, llm::PROVIDER_VALIDATION_STATUS_PASSED, "m");
    add("unvalidated", true, llm::PROVIDER_VALIDATION_STATUS_UNSPECIFIED, "m");
    add("failed", true, llm::PROVIDER_VALIDATION_STATUS_FAILED, "m");
    add("nomodel", true, llm::PROVIDER_VALIDATION_STATUS_PASSED, "");
    add("good", true, llm::PROVIDER_VALIDATION_STATUS_PASSED, "rerank-v2");
    add("good2", true, llm::PROVIDER_VALIDATION_STATUS_PASSED, "rerank-v3");
    const auto candidates = RerankerSettingsRules::candidates(providers);
    ASSERT_EQ(candidates.size(), 2u);
    EXPECT_EQ(candidates[0].provider_id(), "good");

    llm::RerankerSettings settings;
    // An unset mode and the unknown number 9 both read as OFF, so a mode the app does not know
    // never looks switched on.
    EXPECT_EQ(RerankerSettingsRules::mode(settings), llm::RAG_RERANKER_MODE_OFF);
    settings.set_mode(static_cast<llm::RAGRerankerMode>(9));
    EXPECT_EQ(RerankerSettingsRules::mode(settings), llm::RAG_RERANKER_MODE_OFF);

    // Switching to plugin mode with nothing chosen takes the first candidate, its provider and
    // model together.
    auto plugin = RerankerSettingsRules::withMode({}, llm::RAG_RERANKER_MODE_PLUGIN, candidates);
    EXPECT_EQ(plugin.provider_id(), "good");
    EXPECT_EQ(plugin.model_name(), "rerank-v2");
    // The result points into the vector that was passed in, so it is valid only while that vector
    // exists and is not changed.
    EXPECT_EQ(RerankerSettingsRules::chosenCandidate(plugin, candidates), &candidates[0]);
    plugin = RerankerSettingsRules::withProvider(plugin, candidates[1]);
    EXPECT_EQ(plugin.model_name(), "rerank-v3");
    auto stale = plugin;
    // The provider "good2" still exists but its model has another name now. Both must match, so
    // the saved choice has no candidate and gives null.
    stale.set_model_name("retired");
    EXPECT_EQ(RerankerSettingsRules::chosenCandidate(stale, candidates), nullptr);

    // Leaving plugin mode clears provider and model, so the earlier choice is not sent along with
    // a mode that has no use for it.
    const auto builtin = RerankerSettingsRules::withMode(plugin, llm::RAG_RERANKER_MODE_BUILTIN, candidates);
    EXPECT_TRUE(builtin.provider_id().empty());
    EXPECT_TRUE(builtin.model_name().empty());
    EXPECT_EQ(RerankerSettingsRules::save(builtin).settings().mode(), llm::RAG_RERANKER_MODE_BUILTIN);
    EXPECT_EQ(RerankerSettingsRules::save(plugin).settings().provider_id(), "good2");

    auto noModel = plugin;
    noModel.clear_model_name();
    EXPECT_THROW(RerankerSettingsRules::save(noModel), LlmRequestError);
    // With no candidates there is nothing to fill in, so plugin mode cannot be turned into a
    // request.
    EXPECT_THROW(RerankerSettingsRules::save(RerankerSettingsRules::withMode({}, llm::RAG_RERANKER_MODE_PLUGIN, {})),
        LlmRequestError);
    EXPECT_THROW(RerankerSettingsRules::save({}), LlmRequestError) << "UNSPECIFIED is never sent";
}

} // namespace
} // namespace tolvane
