/*
 * Pins down the text of the keys by which debug tools address widgets. One table covers the slug
 * function that cleans an argument, and a second covers the builders that put a prefix around
 * arguments. Some builders slug what they get and others keep it as it is, so the expected strings
 * are spelled out in full. A change in either function shows up as a changed key, which would
 * break callers that look the old one up.
 */
#include "core/debug/mcp_debug_keys.h"

#include <gtest/gtest.h>

#include <functional>

namespace tolvane {
namespace {

struct SlugCase {
    const char* input;
    const char* expected;
};

TEST(McpDebugKeysTest, SlugFollowsItsFourRules)
{
    // Letters become lower case, each run of other characters than a-z and 0-9 becomes one
    // underscore, underscores at the ends go, and an empty result becomes "root". "  Mixed
    // Case--Id  " thus turns into "_mixed_case_id_" and then "mixed_case_id". Chinese characters
    // count as separators, so a purely Chinese text ends as "root".
    const SlugCase cases[] = {
        {"/earn-credits", "earn_credits"},
        {"/", "root"},
        {"", "root"},
        {"___", "root"},
        {"知识库", "root"},
        {"Ab-12", "ab_12"},
        {"a__b", "a_b"},
        {"  Mixed Case--Id  ", "mixed_case_id"},
        {"_lead_and_trail_", "lead_and_trail"},
        {"中a文b", "a_b"},
        {"x", "x"},
    };
    for (const SlugCase& c : cases) {
        // Inputs hold Chinese text and need UTF-8 decoding; the expected slugs are plain ASCII.
        EXPECT_EQ(MCPDebugKeys::_slug(QString::fromUtf8(c.input)), QLatin1String(c.expected))
            << c.input;
    }
}

struct KeyCase {
    // Takes no arguments, so builders with different parameter lists fit into one table; the
    // lambda supplies them.
    std::function<QString()> build;
    const char* expected;
};

TEST(McpDebugKeysTest, BuildersSlugOrKeepArgumentsAsDocumented)
{
    // Has capitals and a dash, both of which the slug would change, so the result shows whether a
    // builder slugs its argument.
    const QString mixed = QStringLiteral("Open-AI");
    // The same text gives model_install_Open-AI from one builder and provider_card_open_ai from
    // another. Slugging applies to single arguments and not to the finished key, which is why the
    // dashes of analysis-rule-add and the last underscore of provider_files_next_ survive. An
    // empty argument that is slugged leaves "root" in its place, as in the sidebar menu key.
    const KeyCase cases[] = {
        {[] { return MCPDebugKeys::navRoute(QStringLiteral("/earn-credits")); }, "nav_earn_credits"},
        {[] { return MCPDebugKeys::navRoute(QStringLiteral("/")); }, "nav_root"},
        {[] { return MCPDebugKeys::homeFeature(QStringLiteral("图片工具")); }, "home_feature_root"},
        {[] { return MCPDebugKeys::llmRunApprovalDecision(QStringLiteral("Ab-12"),
                  QStringLiteral("approve")); }, "llm_run_approval_ab_12_approve"},
        {[] { return MCPDebugKeys::providerFiles(QStringLiteral("next")); }, "provider_files_next_"},
        {[] { return MCPDebugKeys::homeCoreStepStatus(QStringLiteral("search")); },
            "home_core_search_status"},
        {[mixed] { return MCPDebugKeys::pluginModelInstall(mixed); }, "model_install_Open-AI"},
        {[mixed] { return MCPDebugKeys::providerCard(mixed); }, "provider_card_open_ai"},
        {[] { return MCPDebugKeys::p2pDownloadDestinationRoot(0); }, "p2p_download_destination_root_0"},
        {[] { return MCPDebugKeys::mediaRecognitionSubtitleArtifact(12); },
            "media_recognition_subtitle_artifact_12"},
        {[] { return MCPDebugKeys::analysisRuleAdd(QStringLiteral("Stop Word")); },
            "analysis-rule-add-Stop Word"},
        {[] { return MCPDebugKeys::clientUpdate(QStringLiteral("repair_open")); },
            "client_update_repair_open"},
        {[] { return MCPDebugKeys::pluginMarketRefresh(); }, "plugin_market_refresh_catalog"},
        {[] { return MCPDebugKeys::llmTaskSidebarThread(QStringLiteral("project_P1"),
                  QStringLiteral("P1"), QStringLiteral("T-9")); }, "llm_task_sidebar_project_p1_p1_t_9"},
        {[] { return MCPDebugKeys::llmTaskSidebarThreadMenu(QStringLiteral("all"),
                  QStringLiteral(""), QStringLiteral("t")); }, "llm_task_sidebar_menu_all_root_t"},
        {[] { return MCPDebugKeys::documentToolAction(QStringLiteral("merge_pdf"),
                  QStringLiteral("pick-file")); }, "document_tool_merge_pdf_action_pick_file"},
        {[] { return MCPDebugKeys::searchResult(QStringLiteral("Kb"), QStringLiteral("7")); },
            "search_result_Kb_7"},
        {[] { return MCPDebugKeys::loginMachineCard(QStringLiteral("Mac.Mini")); },
            "space_management_machine_mac_mini"},
        {[] { return MCPDebugKeys::voiceGuestOrphanRevokeConfirm(QStringLiteral("g1")); },
            "voice_guest_orphan_confirm_g1"},
    };
    for (const KeyCase& c : cases) {
        EXPECT_EQ(c.build(), QLatin1String(c.expected));
    }
}

TEST(McpDebugKeysTest, MembersCanBePassedAsFunctionValues)
{
    // Compiles only while the member is static and can be called with one string. A further
    // parameter, even one with a default, would break it, since defaults are lost in a function
    // pointer.
    const std::function<QString(const QString&)> key = &MCPDebugKeys::textAnalysisAssetSyncPull;
    EXPECT_EQ(key(QStringLiteral("Peer 1")), QStringLiteral("text_analysis_asset_sync_pull_peer_1"));
}

}  // namespace
}  // namespace tolvane
