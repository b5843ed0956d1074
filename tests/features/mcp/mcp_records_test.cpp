// Key/value lists, conversions of the market's messages and what the plan review shows.

#include "features/mcp/data/mcp_feature_failure.h"
#include "features/mcp/data/mcp_install_plan_review.h"
#include "features/mcp/data/mcp_key_values.h"
#include "features/mcp/data/mcp_market_conversion.h"
#include "features/mcp/data/mcp_market_installed.h"
#include "features/mcp/data/mcp_server.h"

#include "features/llm/data/common/llm_request_error.h"

#include "tests/features/mcp/mcp_fixture.h"

#include <gtest/gtest.h>

namespace tolvane::test {
namespace {

// One input list and the pairs expected from it. An empty expected list stands for a refusal, so
// an empty input that is accepted cannot be expressed as a case here.
struct KeyValueCase {
    const char* name;
    std::vector<MCPConfigValue> typed;
    // Empty when refused.
    std::vector<std::pair<std::string, std::string>> sent;
};

// Runs the cases through mcpKeyValues, which appends to a protobuf list or throws. Keys are
// trimmed before they are compared and sorted, while values pass through untouched.
TEST(McpKeyValuesTest, TrimsSortsAndRefusesBlankOrRepeatedKeys)
{
    // In the first case "a " becomes "a" and sorts before "b", but its value keeps its spaces as "
    // 1 ". The last case fixes a plain code-unit order, where "B" (0x42) comes before "_" (0x5F)
    // and "a" (0x61); a locale-aware sort would give another result.
    const std::vector<KeyValueCase> cases = {
        {"sorted by trimmed key, values as typed", {{"b", "2"}, {"a ", " 1 "}}, {{"a", " 1 "}, {"b", "2"}}},
        {"keys equal once trimmed", {{"a", "1"}, {" a", "2"}}, {}},
        {"the very same key twice", {{"a", "1"}, {"a", "2"}}, {}},
        {"a key of spaces only", {{"   ", "1"}}, {}},
        {"code-unit order", {{"a", "1"}, {"B", "2"}, {"_", "3"}}, {{"B", "2"}, {"_", "3"}, {"a", "1"}}},
    };
    for (const KeyValueCase& c : cases) {
        SCOPED_TRACE(c.name);
        google::protobuf::RepeatedPtrField<llm::MCPKeyValue> out;
        if (c.sent.empty()) {
            // Caught by hand instead of with EXPECT_THROW so that the message can be checked too.
            try {
                mcpKeyValues(c.typed, &out);
                ADD_FAILURE() << "accepted";
            } catch (const LlmRequestError& error) {
                EXPECT_STREQ(error.what(), "MCP configuration contains an invalid key");
            }
            // A refusal must leave the output untouched. With {"a", "1"} and {"a", "2"}, the first
            // pair may not remain behind when the second is found to repeat its key.
            EXPECT_TRUE(out.empty());
            continue;
        }
        mcpKeyValues(c.typed, &out);
        // Fatal on a mismatch, because the loop below indexes the expected list by the output's
        // size.
        ASSERT_EQ(out.size(), static_cast<int>(c.sent.size()));
        for (int i = 0; i < out.size(); ++i) {
            EXPECT_EQ(out.Get(i).key(), c.sent[static_cast<std::size_t>(i)].first);
            EXPECT_EQ(out.Get(i).value(), c.sent[static_cast<std::size_t>(i)].second);
        }
    }
}

TEST(McpFailureTest, NamesTheMemberAndTheType)
{
    // The plain name has no prefix, while toString puts the type name and a dot in front of it.
    EXPECT_EQ(mcpFeatureFailureName(MCPFeatureFailure::syncMarket), QStringLiteral("syncMarket"));
    EXPECT_EQ(toString(MCPFeatureFailure::loadServers), QStringLiteral("MCPFeatureFailure.loadServers"));
    EXPECT_EQ(toString(MCPFeatureFailure::loadInstallAudits), QStringLiteral("MCPFeatureFailure.loadInstallAudits"));
}

// An unset time must stay empty rather than turn into a default date such as the epoch, both in
// the conversion and in the copy.
TEST(McpConversionTest, ToolWithoutUpdateTimeStaysWithoutOne)
{
    llm::MCPTool message;
    message.set_tool_id("t1");
    message.set_is_enabled(true);
    const MCPTool tool = convertMcpTool(message);
    EXPECT_FALSE(tool.updatedAt);
    // copyWith replaces the enabled state here and carries over the id and the missing time.
    const MCPTool off = tool.copyWith(false);
    EXPECT_FALSE(off.isEnabled);
    EXPECT_FALSE(off.updatedAt);
    EXPECT_EQ(off.toolId, QStringLiteral("t1"));
}

// Covers two kinds of gap: fields that were not set, and enum numbers this program does not know,
// which a protobuf message can still carry.
TEST(McpConversionTest, EmptyPlanReadsAsDefaultsAndUnknownValuesAsUnspecified)
{
    llm::MCPServerInstallPlan message;
    message.set_trust_level(static_cast<llm::MCPMarketTrustLevel>(42));
    message.add_risk_flags(static_cast<llm::MCPMarketRiskFlag>(99));
    message.add_risk_flags(llm::MCP_MARKET_RISK_FLAG_UNKNOWN);
    const MCPServerInstallPlan plan = installPlanFromProto(message);
    EXPECT_FALSE(plan.expiresAt);
    EXPECT_EQ(plan.trustLevel, MCPMarketTrustLevel::unspecified);
    // The unknown number 99 keeps its place in the list as unspecified instead of being dropped,
    // and stays distinct from the flag whose declared value is unknown.
    EXPECT_EQ(plan.riskFlags, (std::vector{MCPMarketRiskFlag::unspecified, MCPMarketRiskFlag::unknown}));
    // The message has no dependency set, so these values come from reading an absent submessage as
    // its defaults.
    EXPECT_EQ(plan.dependency.runtime, MCPMarketRuntimeType::unspecified);
    EXPECT_EQ(plan.dependency.packageManager, MCPMarketPackageManagerType::unspecified);
    EXPECT_FALSE(plan.dependency.mayDownloadPackages);

    llm::MCPInstallAuditRecord audit;
    audit.set_reason(static_cast<llm::MCPInstallAuditReason>(77));
    // The unknown number 77 must not be cast straight into the enum; it falls back to unspecified
    // like the plan's values above.
    EXPECT_EQ(installAuditFromProto(audit).reason, MCPInstallAuditReason::unspecified);
    EXPECT_FALSE(installAuditFromProto(audit).createdAt);
}

TEST(McpConversionTest, PlanKeepsEveryDigestByteAndTheOrderOfItsLists)
{
    llm::MCPServerInstallPlan message = planMessage();
    // The bytes run from 255 down to 224. None of them forms valid UTF-8 in this order, so a
    // conversion that passed the digest through text would alter it.
    std::string digest(32, '\0');
    for (int i = 0; i < 32; ++i)
        digest[static_cast<std::size_t>(i)] = static_cast<char>(255 - i);
    message.set_plan_digest(digest);
    const MCPServerInstallPlan plan = installPlanFromProto(message);
    // The length is passed explicitly, so the comparison covers exactly 32 bytes and does not look
    // for a terminator.
    EXPECT_EQ(plan.planDigest.bytes(), QByteArray(digest.data(), 32));
    ASSERT_EQ(plan.requiredSecrets.size(), 2u);
    EXPECT_EQ(plan.requiredSecrets[0].key, QStringLiteral("REPOHUB_TOKEN"));
    EXPECT_TRUE(plan.requiredSecrets[0].required);
    EXPECT_EQ(plan.toolPreview[2].name, QStringLiteral("create_issue"));
    EXPECT_EQ(plan.configuration.args, (QStringList{QStringLiteral("-y"), QStringLiteral("@demo/repohub-mcp@1.2.0")}));

    llm::MCPServerUpgradePlan upgrade;
    upgrade.set_session_id("s1");
    // The upgrade message has a session id but no target plan, and the result must equal a
    // default-constructed plan rather than fail.
    EXPECT_EQ(upgradePlanFromProto(upgrade).targetPlan, MCPServerInstallPlan{});
}

// hasInstallManifest needs two things together: a known transport, and an endpoint either at the
// top level or in a platform template.
TEST(McpConversionTest, OnlyAKnownTransportWithAnEndpointSomewhereIsInstallable)
{
    struct Case {
        const char* name;
        std::function<void(llm::MCPMarketEntry&)> shape;
        bool installable;
    };
    const std::vector<Case> cases = {
        {"no manifest", [](llm::MCPMarketEntry&) {}, false},
        {"transport, no endpoint anywhere",
            [](llm::MCPMarketEntry& e) { e.mutable_install_manifest()->set_transport_type(llm::MCP_MARKET_TRANSPORT_TYPE_STDIO); },
            false},
        {"transport and a Linux template with an endpoint",
            [](llm::MCPMarketEntry& e) {
                e.mutable_install_manifest()->set_transport_type(llm::MCP_MARKET_TRANSPORT_TYPE_STDIO);
                e.mutable_install_manifest()->mutable_linux_template()->set_endpoint_template("npx");
            },
            true},
        {"endpoint without a known transport",
            [](llm::MCPMarketEntry& e) { e.mutable_install_manifest()->set_endpoint_template("https://x"); }, false},
        {"transport and a top-level endpoint",
            [](llm::MCPMarketEntry& e) {
                e.mutable_install_manifest()->set_transport_type(llm::MCP_MARKET_TRANSPORT_TYPE_SSE);
                e.mutable_install_manifest()->set_endpoint_template("https://x");
            },
            true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new message per case, since the shape functions set fields and do not clear those of
        // an earlier case.
        llm::MCPMarketEntry message;
        c.shape(message);
        EXPECT_EQ(marketEntryFromProto(message).hasInstallManifest(), c.installable);
    }
}

// Converts the fixture's plan anew on each call, so a test can change its copy without affecting
// others.
MCPServerInstallPlan reviewedPlan()
{
    return installPlanFromProto(planMessage());
}

QString rowValue(const std::vector<InstallPlanRow>& rows, const QString& label)
{
    for (const InstallPlanRow& row : rows) {
        if (row.label == label)
            return row.value;
    }
    return QStringLiteral("<none>");
}

// Each case changes one thing in the fixture's plan and checks a single row by its label. A case
// that names no variant uses the standard wording.
TEST(McpPlanReviewTest, RowsFollowWhatThePlanDeclares)
{
    struct Case {
        const char* name;
        std::function<void(MCPServerInstallPlan&)> shape;
        QString label;
        QString value;
        InstallPlanVariant variant = InstallPlanVariant::standard;
    };
    // A row is left out when the plan has nothing to declare, as with an empty host list, no file
    // access or no expiry. The market variant words some rows differently: the download row starts
    // with the package manager, "npm · ", and falls back to "Node.js" when the package has no
    // name. The expiry drops its seconds without rounding, so 09:05:59 is shown as 09:05.
    const std::vector<Case> cases = {
        {"declared hosts", [](MCPServerInstallPlan&) {}, QStringLiteral("网络访问"), QStringLiteral("api.repohub.test")},
        {"declared hosts but none listed",
            [](MCPServerInstallPlan& p) { p.permissions.networkHosts.clear(); }, QStringLiteral("网络访问"),
            QStringLiteral("<none>")},
        {"unrestricted network whatever the hosts",
            [](MCPServerInstallPlan& p) { p.permissions.networkAccess = MCPInstallNetworkAccess::unrestricted; },
            QStringLiteral("网络访问"), QStringLiteral("可发起不受域名限制的出站连接")},
        {"no download, whatever the package",
            [](MCPServerInstallPlan& p) { p.dependency.mayDownloadPackages = false; }, QStringLiteral("依赖下载"),
            QStringLiteral("<none>")},
        {"download", [](MCPServerInstallPlan&) {}, QStringLiteral("依赖下载"), QStringLiteral("Node @demo/repohub-mcp@1.2.0")},
        {"download, market copy", [](MCPServerInstallPlan&) {}, QStringLiteral("依赖下载"),
            QStringLiteral("npm · @demo/repohub-mcp@1.2.0"), InstallPlanVariant::market},
        {"download of no named package, market copy",
            [](MCPServerInstallPlan& p) { p.dependency.packageName.clear(); }, QStringLiteral("依赖下载"),
            QStringLiteral("npm · Node.js"), InstallPlanVariant::market},
        {"host user files",
            [](MCPServerInstallPlan& p) { p.permissions.filesystemAccess = MCPInstallFilesystemAccess::hostUser; },
            QStringLiteral("文件访问"), QStringLiteral("可使用当前宿主用户能够读取或写入的文件（尚未限制到工作区）")},
        {"no files", [](MCPServerInstallPlan& p) { p.permissions.filesystemAccess = MCPInstallFilesystemAccess::none; },
            QStringLiteral("文件访问"), QStringLiteral("<none>")},
        {"connection", [](MCPServerInstallPlan&) {}, QStringLiteral("连接方式"), QStringLiteral("stdio · npx")},
        {"connection of an unknown transport, market copy",
            [](MCPServerInstallPlan& p) { p.configuration.transportType = MCPMarketTransportType::unspecified; },
            QStringLiteral("连接方式"), QStringLiteral("未知传输 · npx"), InstallPlanVariant::market},
        {"risk flags in plan order",
            [](MCPServerInstallPlan& p) { p.riskFlags.push_back(MCPMarketRiskFlag::unspecified); },
            QStringLiteral("来源风险标记"), QStringLiteral("启动本地进程, 需要 API Key, 未知风险")},
        {"unspecified risk, market copy",
            [](MCPServerInstallPlan& p) { p.riskFlags = {MCPMarketRiskFlag::unspecified}; },
            QStringLiteral("来源风险标记"), QStringLiteral("风险未说明"), InstallPlanVariant::market},
        {"at most eight tools",
            [](MCPServerInstallPlan& p) {
                // Ten tools, t1 to t10, go in and the first eight come out in plan order, so t9
                // and t10 are cut.
                p.toolPreview.clear();
                for (int i = 1; i <= 10; ++i)
                    p.toolPreview.push_back({QStringLiteral("t%1").arg(i)});
            },
            QStringLiteral("工具预览"), QStringLiteral("t1, t2, t3, t4, t5, t6, t7, t8")},
        {"no expiry", [](MCPServerInstallPlan&) {}, QStringLiteral("计划有效期"), QStringLiteral("<none>")},
        {"expiry in local time",
            [](MCPServerInstallPlan& p) { p.expiresAt = QDateTime(QDate(2025, 3, 7), QTime(9, 5, 59)); },
            QStringLiteral("计划有效期"), QStringLiteral("截至 2025-03-07 09:05")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rebuilt for every case because the shape functions modify the plan.
        MCPServerInstallPlan plan = reviewedPlan();
        c.shape(plan);
        EXPECT_EQ(rowValue(installPlanRows(plan, c.variant), c.label), c.value);
    }
}

TEST(McpPlanReviewTest, ATimeOfAnotherZoneIsShownInTheLocalZone)
{
    const QDateTime utc(QDate(2025, 3, 7), QTime(9, 5), Qt::UTC);
    // The expected text is computed through toLocalTime, so the test does not depend on the time
    // zone of the machine it runs on.
    EXPECT_EQ(formatLocalMinute(utc), utc.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")));
}

// Labels are checked in both variants where they differ: an unspecified trust level has a short
// standard wording and a longer market one.
TEST(McpPlanReviewTest, OriginAndSecretLabels)
{
    MCPServerInstallPlan plan = reviewedPlan();
    EXPECT_EQ(installPlanOrigin(plan, InstallPlanVariant::standard), QStringLiteral("官方来源 · 官方市场 · linux/amd64"));
    plan.trustLevel = MCPMarketTrustLevel::unspecified;
    EXPECT_EQ(trustLabel(plan.trustLevel, InstallPlanVariant::standard), QStringLiteral("来源未知"));
    EXPECT_EQ(trustLabel(plan.trustLevel, InstallPlanVariant::market), QStringLiteral("来源信任级别未知"));

    // The asterisk marks a secret that must be filled in; the second secret's label has none.
    EXPECT_EQ(secretFieldLabel(plan.requiredSecrets[0]), QStringLiteral("RepoHub Token *"));
    EXPECT_EQ(secretFieldLabel(plan.requiredSecrets[1]), QStringLiteral("REPOHUB_ORG"));
    EXPECT_EQ(secretFieldHelp(plan.requiredSecrets[1]), QStringLiteral("凭据只发送给本机 Node Agent，不写入消息或安装计划。"));
    // The widget key is the secret's key in lower case behind a fixed prefix, so "REPOHUB_TOKEN"
    // gives "mcp_install_secret_repohub_token".
    EXPECT_EQ(secretFieldKey(plan.requiredSecrets[0]), QStringLiteral("mcp_install_secret_repohub_token"));
}

// canInstall reads the typed secrets through a callback that takes the secret's key, so it can be
// tested without any input fields.
TEST(McpPlanReviewTest, ConsentAndEveryRequiredSecretAllowTheInstall)
{
    struct Case {
        const char* name;
        bool consent;
        QString token;
        bool allowed;
    };
    // A token of three spaces counts as missing, so the check must trim before testing for
    // emptiness. An optional secret left empty does not block the install.
    const std::vector<Case> cases = {
        {"no consent", false, QStringLiteral("tok"), false},
        {"required secret of spaces", true, QStringLiteral("   "), false},
        {"required secret typed, optional empty", true, QStringLiteral("tok"), true},
    };
    const MCPServerInstallPlan plan = reviewedPlan();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Answers with the case's token for "REPOHUB_TOKEN" and with an empty string for any other
        // key, which leaves the optional secret empty throughout.
        EXPECT_EQ(canInstall(plan, c.consent,
                      [&](const QString& key) { return key == QStringLiteral("REPOHUB_TOKEN") ? c.token : QString(); }),
            c.allowed);
    }
    // A default plan lists no secrets, so consent alone is enough and the callback's empty answers
    // do not matter.
    EXPECT_TRUE(canInstall(MCPServerInstallPlan{}, true, [](const QString&) { return QString(); }));
}

// installedServerId combines three conditions: the record belongs to this market entry, its
// outcome is one that counts as installed, and its server is still among the configured ones.
TEST(McpMarketInstalledTest, AnEntryIsInstalledByARecordThatLeftAServerStillConfigured)
{
    MCPMarketEntry entry;
    entry.marketId = QStringLiteral("m1");
    // Just "s2" is configured. A successful record for "s1" therefore describes a server that has
    // since gone and yields nothing.
    const std::vector<MCPServer> servers = {MCPServer{.serverId = QStringLiteral("s2")}};
    const auto record = [](const char* market, MCPInstallAuditOutcome outcome, const char* server) {
        MCPInstallAuditRecord r;
        r.marketId = QString::fromLatin1(market);
        r.outcome = outcome;
        r.serverId = QString::fromLatin1(server);
        return r;
    };
    struct Case {
        const char* name;
        std::vector<MCPInstallAuditRecord> audits;
        std::optional<QString> installed;
    };
    // The rejected record and the one for "m9" both name "s2", which is configured, so they fail
    // on the outcome and on the market id alone.
    const std::vector<Case> cases = {
        {"no record", {}, std::nullopt},
        {"rejected", {record("m1", MCPInstallAuditOutcome::rejected, "s2")}, std::nullopt},
        {"server removed since", {record("m1", MCPInstallAuditOutcome::succeeded, "s1")}, std::nullopt},
        {"another entry", {record("m9", MCPInstallAuditOutcome::succeeded, "s2")}, std::nullopt},
        {"first fitting record wins",
            {record("m1", MCPInstallAuditOutcome::rolledBack, "s2"), record("m1", MCPInstallAuditOutcome::idempotent, "s2")},
            QStringLiteral("s2")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(installedServerId(entry, c.audits, servers), c.installed);
    }
}

} // namespace
} // namespace tolvane::test
