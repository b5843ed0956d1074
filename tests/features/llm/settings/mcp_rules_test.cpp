// The client rules of MCP servers and the MCP market: environment and header lists, removal
// checks, install secrets, which market entries can be installed and which are installed.

#include "features/llm/data/common/llm_reply_error.h"
#include "features/llm/data/common/llm_request_error.h"
#include "features/llm/data/market/mcp_install_secret_form.h"
#include "features/llm/data/market/mcp_market_requests.h"
#include "features/llm/data/market/mcp_market_rules.h"
#include "features/llm/data/mcp/mcp_server_removal.h"
#include "features/llm/data/mcp/mcp_server_requests.h"

#include <gtest/gtest.h>

#include <functional>

namespace tolvane {
namespace {

// Checks the rules a client applies before it sends requests about MCP servers and market entries,
// and when it judges the replies. Plans built here stand for what the agent returned: the request
// builders copy identifiers and digests out of them, and refuse with LlmRequestError when the
// caller's input does not fit the plan. Bad impacts inside a reply raise LlmReplyError instead, so
// the tests catch the two types separately. The market rules only read entries, audits and
// previews, and answer with a flag, an id or a text.
std::vector<std::pair<std::string, std::string>> pairsOf(
    const google::protobuf::RepeatedPtrField<llm::MCPKeyValue>& entries)
{
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const auto& entry : entries)
        pairs.emplace_back(entry.key(), entry.value());
    return pairs;
}

// Keys are trimmed, values are not: " a " with " 1 " goes out as "a" with " 1 ". Sorting is by
// code unit, so B (66) comes before _ (95) and _ before a (97). Keys that become equal by trimming
// are refused rather than merged.
TEST(McpServerRequests, KeyValuesGoOutTrimmedAndSortedOrNotAtAll)
{
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    struct Case {
        const char* name;
        McpKeyValues input;
        // Holds the expected pairs in sending order; nullopt means that the input must be refused.
        // An empty list is a different case, since an empty map is accepted and sends no entries.
        std::optional<Pairs> sent;
    };
    const std::vector<Case> cases = {
        {"trimmed and sorted", {{"b", "2"}, {" a ", " 1 "}}, Pairs{{"a", " 1 "}, {"b", "2"}}},
        {"code-unit order", {{"a", "x"}, {"B", "y"}, {"_", "z"}}, Pairs{{"B", "y"}, {"_", "z"}, {"a", "x"}}},
        {"empty map", {}, Pairs{}},
        {"blank key", {{"  ", "v"}}, std::nullopt},
        {"empty key", {{"", "v"}}, std::nullopt},
        {"equal once trimmed", {{"a", "1"}, {"a ", "2"}}, std::nullopt},
        // Sorted by the raw keys " b" would come first and never meet "b".
        {"equal once trimmed, apart untrimmed", {{" b", "1"}, {"a", "2"}, {"b", "3"}}, std::nullopt},
    };
    for (const auto& c : cases) {
        google::protobuf::RepeatedPtrField<llm::MCPKeyValue> target;
        if (c.sent) {
            McpServerRequests::fillKeyValues(c.input, &target);
            EXPECT_EQ(pairsOf(target), *c.sent) << c.name;
        } else {
            try {
                McpServerRequests::fillKeyValues(c.input, &target);
                // Reached only when no exception was thrown, so an input that slips through fails
                // the test instead of passing unnoticed.
                ADD_FAILURE() << c.name << " was accepted";
            } catch (const LlmRequestError& error) {
                EXPECT_STREQ(error.what(), "MCP configuration contains an invalid key") << c.name;
            }
        }
    }
}

TEST(McpServerRequests, AnAddSetsOnlyWhatTheCallerGave)
{
    McpServerRequestDraft draft;
    draft.name = QStringLiteral("Files");
    draft.transportType = QStringLiteral("stdio");
    auto bare = McpServerRequests::add(draft);
    EXPECT_EQ(bare.name(), "Files");
    EXPECT_EQ(bare.transport_type(), "stdio");
    // Proves that no other field was written. Each of the two strings costs one tag byte and one
    // length byte besides its text, so the size is 5 + 5 + 4 = 14, and a further field on the wire
    // would raise it. The sum holds while the strings are shorter than 128 bytes.
    EXPECT_EQ(bare.ByteSizeLong(), bare.name().size() + bare.transport_type().size() + 4);

    draft.endpoint = QStringLiteral("npx");
    draft.args = QStringList{QStringLiteral("-y"), QStringLiteral("server")};
    draft.apiKey = "sk-secret";
    draft.env = McpKeyValues{{QStringLiteral("TOKEN"), QStringLiteral("t0k")}};
    const auto full = McpServerRequests::add(draft);
    EXPECT_EQ(full.endpoint(), "npx");
    EXPECT_EQ(full.args_size(), 2);
    EXPECT_EQ(full.api_key(), "sk-secret");
    ASSERT_EQ(full.env_size(), 1);
    // The environment was given but the headers were not, so filling one list must not touch the
    // other.
    EXPECT_EQ(full.headers_size(), 0);

    // Headers follow the same key rule as the environment: a key that is blank after trimming
    // makes the whole add fail.
    draft.headers = McpKeyValues{{QStringLiteral(" "), QStringLiteral("x")}};
    EXPECT_THROW(McpServerRequests::add(draft), LlmRequestError);

    EXPECT_TRUE(McpServerRequests::listTools().SerializeAsString().empty());
    // Compares the wire bytes: field 2 with a one-byte string t, then field 3 with the value 0.
    // The false must be written out, not dropped as a default. The length 5 is passed explicitly
    // because the last byte is a NUL, at which a plain C string would end.
    EXPECT_EQ(McpServerRequests::setToolEnabled("t", false).SerializeAsString(), std::string("\x12\x01t\x18\x00", 5));
}

// Builds a plan whose impacts are all complete, so that a test can break one property at a time.
// The digest is one repeated byte: what the tests vary is its length, not its content.
llm::MCPServerRemovalImpactPlan impactPlan(const std::string& serverId, std::size_t digestSize, int impacts)
{
    llm::MCPServerRemovalImpactPlan plan;
    plan.set_server_id(serverId);
    plan.set_impact_digest(std::string(digestSize, '\x07'));
    for (int i = 0; i < impacts; ++i) {
        auto* impact = plan.add_impacts();
        impact->set_skill_id("s");
        impact->set_skill_title("Skill");
        impact->set_dependency_id("d");
        impact->set_tool_name("t");
        impact->set_binding_kind(llm::SKILL_MCP_DEPENDENCY_BINDING_KIND_DIRECT_SERVER);
    }
    return plan;
}

TEST(McpServerRemoval, OnlyAFullDigestForTheServerAskedAboutRemovesIt)
{
    // The confirmation flag follows the plan: with no impacts there is nothing to confirm and it
    // stays false, with two impacts it is set.
    const auto none = McpServerRequests::remove("srv", impactPlan("srv", 32, 0));
    EXPECT_EQ(none.dependency_impact_digest().size(), 32u);
    EXPECT_FALSE(none.user_confirmed_dependency_impacts());
    EXPECT_TRUE(McpServerRequests::remove("srv", impactPlan("srv", 32, 2)).user_confirmed_dependency_impacts());

    struct Case {
        const char* name;
        std::string serverId;
        std::size_t digest;
        const char* message;
    };
    const std::vector<Case> refused = {
        {"31 bytes", "srv", 31, "dependencyImpactDigest must contain a SHA-256 digest: 31"},
        {"33 bytes", "srv", 33, "dependencyImpactDigest must contain a SHA-256 digest: 33"},
        {"blank id", "   ", 32, "serverId must not be empty: \"   \""},
    };
    for (const auto& c : refused) {
        try {
            // The plan is built for the same id that is passed in, so a mismatch of servers cannot
            // be the reason for the refusal; the digest length or the blank id has to be. The
            // mismatch gets its own check after the loop.
            McpServerRequests::remove(c.serverId, impactPlan(c.serverId, c.digest, 0));
            ADD_FAILURE() << c.name;
        } catch (const LlmRequestError& error) {
            EXPECT_STREQ(error.what(), c.message) << c.name;
        }
    }
    EXPECT_THROW(McpServerRequests::remove("srv", impactPlan("other", 32, 0)), LlmRequestError);
    try {
        McpServerRemoval::analyze(" \t");
        ADD_FAILURE() << "a blank analysis was built";
    } catch (const LlmRequestError& error) {
        // The message quotes the id as it was given, blanks and tab included, not its trimmed
        // form.
        EXPECT_STREQ(error.what(), "serverId must not be empty: \" \t\"");
    }
}

// Here an unfit plan gives false and no exception. A wrong server, a short digest or one
// incomplete impact is enough to turn down the whole plan.
TEST(McpServerRemoval, APlanCountsOnlyWhenEveryImpactIsComplete)
{
    EXPECT_TRUE(McpServerRemoval::isAcceptablePlan("srv", impactPlan("srv", 32, 1)));
    EXPECT_FALSE(McpServerRemoval::isAcceptablePlan("srv", impactPlan("srv2", 32, 1)));
    EXPECT_FALSE(McpServerRemoval::isAcceptablePlan("srv", impactPlan("srv", 31, 1)));

    using Edit = std::function<void(llm::SkillMCPRemovalImpact&)>;
    const std::vector<std::pair<const char*, Edit>> broken = {
        {"blank title", [](auto& i) { i.set_skill_title("   "); }},
        {"empty skill", [](auto& i) { i.clear_skill_id(); }},
        {"empty dependency", [](auto& i) { i.clear_dependency_id(); }},
        {"empty tool", [](auto& i) { i.set_tool_name(""); }},
        {"unspecified binding", [](auto& i) { i.set_binding_kind(llm::SKILL_MCP_DEPENDENCY_BINDING_KIND_UNSPECIFIED); }},
        {"unknown binding", [](auto& i) { i.set_binding_kind(static_cast<llm::SkillMCPDependencyBindingKind>(7)); }},
    };
    for (const auto& [name, edit] : broken) {
        auto plan = impactPlan("srv", 32, 2);
        // Breaks the second of two impacts, so a check that stopped after the first, intact one
        // would be noticed.
        edit(*plan.mutable_impacts(1));
        EXPECT_FALSE(McpServerRemoval::isAcceptablePlan("srv", plan)) << name;
    }
}

// Unlike the yes-or-no check above, checkImpacts throws and says what is wrong. When an impact
// lacks a name and its binding is unspecified too, the incomplete message wins, so the names have
// to be tested before the binding.
TEST(McpServerRemoval, ABadImpactIsRefusedWithWhatIsWrongWithIt)
{
    using Edit = std::function<void(llm::SkillMCPRemovalImpact&)>;
    const struct {
        const char* name;
        Edit edit;
        const char* message;
    } cases[] = {
        {"blank title", [](auto& i) { i.set_skill_title("   "); }, "MCP removal impact is incomplete"},
        {"empty tool", [](auto& i) { i.set_tool_name(""); }, "MCP removal impact is incomplete"},
        {"unspecified binding",
            [](auto& i) { i.set_binding_kind(llm::SKILL_MCP_DEPENDENCY_BINDING_KIND_UNSPECIFIED); },
            "MCP removal impact binding is unspecified"},
        {"both: the names first",
            [](auto& i) {
                i.clear_skill_id();
                i.set_binding_kind(llm::SKILL_MCP_DEPENDENCY_BINDING_KIND_UNSPECIFIED);
            },
            "MCP removal impact is incomplete"},
    };
    // Shows that the untouched plan passes, so each failure below comes from its edit.
    EXPECT_NO_THROW(McpServerRemoval::checkImpacts(impactPlan("srv", 32, 2)));
    for (const auto& c : cases) {
        auto plan = impactPlan("srv", 32, 2);
        c.edit(*plan.mutable_impacts(1));
        try {
            McpServerRemoval::checkImpacts(plan);
            ADD_FAILURE() << c.name;
        } catch (const LlmReplyError& error) {
            EXPECT_STREQ(error.what(), c.message) << c.name;
        }
    }
}

// The label may be left empty; the form then shows the key instead, as REGION does below.
llm::MCPMarketRequiredSecret requiredSecret(const char* key, bool required, const char* label = "")
{
    llm::MCPMarketRequiredSecret secret;
    secret.set_key(key);
    secret.set_required(required);
    secret.set_label(label);
    return secret;
}

llm::MCPServerInstallPlan installPlan()
{
    llm::MCPServerInstallPlan plan;
    plan.set_market_id("m1");
    plan.set_target_os("linux");
    // The digest starts with a NUL byte, so its length is given explicitly. Code that handled it
    // as a C string would lose all of it, which the install test would notice by comparing all
    // three bytes.
    plan.set_plan_digest(std::string("\x00\x01\x02", 3));
    *plan.add_required_secrets() = requiredSecret("API_TOKEN", true, "Token");
    *plan.add_required_secrets() = requiredSecret("REGION", false);
    return plan;
}

// Submitting takes both the confirmation and a non-blank value for each required secret, in
// whatever order they come. The optional REGION is left empty throughout and does not hold the
// form back.
TEST(McpInstallSecretForm, InstallsOnlyConfirmedWithEveryRequiredValue)
{
    auto form = McpInstallSecretForm::forPlan(installPlan());
    EXPECT_EQ(McpInstallSecretForm::label(form.requiredSecrets()[0]), QStringLiteral("Token"));
    EXPECT_EQ(McpInstallSecretForm::label(form.requiredSecrets()[1]), QStringLiteral("REGION"));
    EXPECT_FALSE(form.canSubmit());
    form.setConfirmed(true);
    EXPECT_FALSE(form.canSubmit());
    // Includes an ideographic space (U+3000), so blanks outside ASCII must count as blanks too.
    form.setValue(0, " \u3000 ");
    EXPECT_FALSE(form.canSubmit()) << "a value of blanks is no value";
    form.setValue(0, " tok ");
    EXPECT_TRUE(form.canSubmit());
    // Taking back the confirmation blocks the form again even though the value is still there.
    form.setConfirmed(false);
    EXPECT_FALSE(form.canSubmit());
    form.setConfirmed(true);

    // Hands the values over and empties the form, so it can be called usefully once per filling.
    // The form was ready to submit just before, which makes the later false a result of this call.
    auto inputs = form.takeInputs();
    ASSERT_EQ(inputs.size(), 2u);
    EXPECT_EQ(inputs[0].key(), "API_TOKEN");
    EXPECT_EQ(inputs[0].value(), " tok ") << "sent untrimmed";
    // The optional secret is sent with an empty value rather than left out, because install
    // expects one input for each secret of the plan.
    EXPECT_EQ(inputs[1].key(), "REGION");
    EXPECT_EQ(inputs[1].value(), "");
    EXPECT_FALSE(form.canSubmit()) << "the form forgot the values";

    // The inputs are moved into the request and must not be read afterwards. Market id, target
    // system and digest come from the plan, so the approval refers to exactly what was shown.
    const auto request = McpServerRequests::install(installPlan(), std::move(inputs));
    EXPECT_EQ(request.market_id(), "m1");
    EXPECT_EQ(request.target_os(), "linux");
    EXPECT_EQ(request.plan_digest(), std::string("\x00\x01\x02", 3));
    EXPECT_EQ(request.secrets_size(), 2);
    EXPECT_TRUE(request.user_approved());
}

// Inputs must match the plan's secrets in number, order and key. Leaving out the optional REGION
// is refused, and so is sending both in reverse order. A plan without secrets takes an empty list
// and still counts as approved.
TEST(McpInstallSecretForm, AnswersThatDoNotFitThePlanAreRefused)
{
    llm::MCPServerInstallPlan plain = installPlan();
    plain.clear_required_secrets();
    const auto noSecrets = McpServerRequests::install(plain, {});
    EXPECT_EQ(noSecrets.secrets_size(), 0);
    EXPECT_TRUE(noSecrets.user_approved());

    llm::MCPInstallSecretInput token;
    token.set_key("API_TOKEN");
    token.set_value("v");
    llm::MCPInstallSecretInput region;
    region.set_key("REGION");
    EXPECT_THROW(McpServerRequests::install(installPlan(), {token}), LlmRequestError);
    EXPECT_THROW(McpServerRequests::install(installPlan(), {region, token}), LlmRequestError);
    // The inputs now match the plan in number and order, which leaves the blank required value as
    // the sole reason to refuse.
    token.set_value("  ");
    EXPECT_THROW(McpServerRequests::install(installPlan(), {token, region}), LlmRequestError);
}

// An endpoint in the template of any one system is enough, whichever system the test runs on. A
// template that is present but empty does not count, and an unspecified transport rules the entry
// out even when endpoints are given.
TEST(McpMarketRules, OnlyAKnownTransportWithAStartCommandIsActionable)
{
    using Edit = std::function<void(llm::MCPMarketInstallManifest&)>;
    struct Case {
        const char* name;
        llm::MCPMarketTransportType transport;
        Edit edit;
        bool actionable;
    };
    const std::vector<Case> cases = {
        {"own endpoint", llm::MCP_MARKET_TRANSPORT_TYPE_SSE, [](auto& m) { m.set_endpoint_template("https://x"); }, true},
        {"darwin endpoint only", llm::MCP_MARKET_TRANSPORT_TYPE_STDIO,
            [](auto& m) { m.mutable_darwin_template()->set_endpoint_template("npx"); }, true},
        {"windows endpoint only", llm::MCP_MARKET_TRANSPORT_TYPE_STREAMABLE_HTTP,
            [](auto& m) { m.mutable_windows_template()->set_endpoint_template("x.exe"); }, true},
        {"empty templates", llm::MCP_MARKET_TRANSPORT_TYPE_STDIO, [](auto& m) { m.mutable_linux_template(); }, false},
        {"unspecified transport", llm::MCP_MARKET_TRANSPORT_TYPE_UNSPECIFIED,
            [](auto& m) { m.set_endpoint_template("npx"); m.mutable_darwin_template()->set_endpoint_template("npx"); }, false},
    };
    for (const auto& c : cases) {
        llm::MCPMarketEntry entry;
        auto* manifest = entry.mutable_install_manifest();
        manifest->set_transport_type(c.transport);
        c.edit(*manifest);
        EXPECT_EQ(McpMarketRules::hasInstallManifest(entry), c.actionable) << c.name;
    }
    // An entry without a manifest must be turned down as well, not just one whose manifest is
    // incomplete.
    llm::MCPMarketEntry bare;
    EXPECT_FALSE(McpMarketRules::hasInstallManifest(bare));
}

// The three records added first each fail for one reason: the server is no longer configured, the
// install was rolled back, or the record belongs to another market entry. They must be skipped
// without ending the search, so the fourth is found. An idempotent outcome counts as installed,
// like a success.
TEST(McpMarketRules, AnEntryIsInstalledByItsFirstLastingAuditOfAConfiguredServer)
{
    llm::MCPMarketEntry entry;
    entry.set_market_id("m1");
    llm::ListMCPServersResponse servers;
    servers.add_servers()->set_server_id("live");
    const auto audit = [](const char* market, llm::MCPInstallAuditOutcome outcome, const char* server) {
        llm::MCPInstallAuditRecord record;
        record.set_market_id(market);
        record.set_outcome(outcome);
        record.set_server_id(server);
        return record;
    };
    llm::ListMCPInstallAuditsResponse audits;
    EXPECT_EQ(McpMarketRules::installedServerId(entry, audits, servers), std::nullopt);
    *audits.add_records() = audit("m1", llm::MCP_INSTALL_AUDIT_OUTCOME_IDEMPOTENT, "gone");
    *audits.add_records() = audit("m1", llm::MCP_INSTALL_AUDIT_OUTCOME_ROLLED_BACK, "live");
    *audits.add_records() = audit("m2", llm::MCP_INSTALL_AUDIT_OUTCOME_SUCCEEDED, "live");
    EXPECT_EQ(McpMarketRules::installedServerId(entry, audits, servers), std::nullopt);
    *audits.add_records() = audit("m1", llm::MCP_INSTALL_AUDIT_OUTCOME_IDEMPOTENT, "live");
    EXPECT_EQ(McpMarketRules::installedServerId(entry, audits, servers), "live");
}

TEST(McpMarketRequests, PlansAreAskedForAndCarriedOutWithTheirOwnValues)
{
    const auto search = McpMarketRequests::listEntries(QString());
    EXPECT_TRUE(search.target_os().empty());
    EXPECT_EQ(search.limit(), 100);
    EXPECT_EQ(search.offset(), 0);
    EXPECT_EQ(McpMarketRequests::listAudits().limit(), 10);

    llm::MCPMarketEntry entry;
    entry.set_market_id("m1");
    // An entry that names no target system leaves the field empty in the request; no default for
    // the local system is filled in.
    EXPECT_FALSE(McpMarketRequests::prepareInstall(entry).target_os().size());
    entry.set_target_os("darwin");
    EXPECT_EQ(McpMarketRequests::prepareInstall(entry).target_os(), "darwin");
    EXPECT_EQ(McpMarketRequests::prepareUpgrade("srv", entry).server_id(), "srv");
    EXPECT_THROW(McpMarketRequests::prepareUpgrade("", entry), LlmRequestError);

    llm::MCPServerUpgradePlan plan;
    plan.set_session_id("sess");
    plan.set_server_id("srv");
    plan.set_upgrade_digest("dig");
    *plan.mutable_target_plan() = installPlan();
    llm::MCPInstallSecretInput token;
    token.set_key("API_TOKEN");
    token.set_value("v");
    llm::MCPInstallSecretInput region;
    region.set_key("REGION");
    const auto upgrade = McpMarketRequests::upgrade(plan, {token, region});
    EXPECT_EQ(upgrade.session_id(), "sess");
    EXPECT_EQ(upgrade.server_id(), "srv");
    EXPECT_EQ(upgrade.market_id(), "m1");
    EXPECT_EQ(upgrade.target_os(), "linux");
    EXPECT_EQ(upgrade.upgrade_digest(), "dig");
    EXPECT_EQ(upgrade.secrets_size(), 2);
    EXPECT_TRUE(upgrade.user_approved());
    EXPECT_EQ(McpMarketRequests::cancelUpgrade(plan).session_id(), "sess");
}

// The download text grows with what is known: nothing while no download is announced, then the
// fallback name Node.js, then the tool with the package, and at last the version after an @ sign.
// The @ that opens the scoped package name is kept apart from that.
TEST(McpMarketRules, APlanShowsItsDownloadsAndHosts)
{
    llm::MCPInstallDependencyPreview preview;
    EXPECT_EQ(McpMarketRules::dependencyDownload(preview, "npm", "Node.js"), std::nullopt);
    preview.set_may_download_packages(true);
    EXPECT_EQ(McpMarketRules::dependencyDownload(preview, "npm", "Node.js"), QStringLiteral("Node.js"));
    preview.set_package_name("@scope/server");
    EXPECT_EQ(McpMarketRules::dependencyDownload(preview, "npm", "Node.js"), QStringLiteral("npm @scope/server"));
    preview.set_package_version("1.2.0");
    EXPECT_EQ(McpMarketRules::dependencyDownload(preview, "npm", "Node.js"),
        QStringLiteral("npm @scope/server@1.2.0"));

    llm::MCPInstallPermissionPreview permissions;
    // Hosts are listed only for access limited to declared hosts; with unrestricted access a list
    // would suggest a limit that does not exist.
    permissions.set_network_access(llm::MCP_INSTALL_NETWORK_ACCESS_DECLARED_HOSTS);
    EXPECT_TRUE(McpMarketRules::listsNetworkHosts(permissions));
    permissions.set_network_access(llm::MCP_INSTALL_NETWORK_ACCESS_UNRESTRICTED);
    EXPECT_FALSE(McpMarketRules::listsNetworkHosts(permissions));
    EXPECT_EQ(McpMarketRules::transportName(llm::MCP_MARKET_TRANSPORT_TYPE_STREAMABLE_HTTP),
        QStringLiteral("streamable_http"));
}

} // namespace
} // namespace tolvane
