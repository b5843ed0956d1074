// The menu's catalogue and groups as the product defines them, the permission profile keys and
// the speech line of built-in and configured profiles.

#include "features/conversation_tools/toolbar_menu/permission_profile_summary.h"
#include "features/conversation_tools/toolbar_menu/toolbar_menu_catalog.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

// Pins the catalogue row by row. A changed order, label, icon or automation key fails here, so a
// deliberate change to the menu has to be made in this table as well.
TEST(ToolbarMenuCatalog, ListsEveryActionInOrderWithItsLabelIconAndKey)
{
    // One expected catalogue entry, with its fields in the order the loop below compares them.
    struct Row {
        const char* value;
        const char* label;
        const char* glyph;
        const char* key;
        bool keyOnContent;
    };
    // Seventeen rows, in menu order. Row 14, counting from zero, is the divider, with settings and
    // usage analytics after it.
    const std::vector<Row> expected{
        {"clear", "llm.clear_messages", "clear_all", "", false},
        {"thread_tool_approval", "llm.tool_approval.menu", "admin_panel_settings", "llm_thread_tool_approval_policy", false},
        {"thread_permission_profile", "llm.permission_profile.menu", "security", "llm_thread_permission_profile", false},
        {"export", "llm.export", "download", "llm_export_conversation_menu_item", false},
        {"compact_history", "llm.compact_history", "compress", "", false},
        {"thread_collaboration", "llm.collaboration.menu", "hub", "llm_thread_collaboration", false},
        {"thread_branches", "llm.thread_branch.menu", "call_split", "llm_thread_branches", false},
        {"thread_lifecycle", "llm.thread_lifecycle.menu", "inventory_2", "llm_thread_lifecycle", true},
        {"project_inbox", "llm.project_inbox.menu", "inbox", "llm_project_inbox", true},
        {"thread_memory", "llm.thread_memory.menu", "memory", "llm_thread_memory_mode", false},
        {"project_memory_history", "llm.memory_history.menu", "manage_history", "llm_project_memory_history_menu", false},
        {"checkpoint_history", "llm.checkpoint.menu", "history", "llm_checkpoint_history", true},
        {"diagnostic_export", "llm.diagnostic_export.menu", "bug_report", "", false},
        {"remote_control", "remote_control.menu", "phonelink_lock", "llm_remote_control", false},
        {"", "", "", "", false},
        {"settings", "llm.settings", "settings", "", false},
        {"usage_analytics", "llm.usage.menu", "analytics", "llm.usage.menu", false},
    };
    const auto& catalog = toolbarMenuCatalog();
    // Stops the test on a different length, since the loop would otherwise read past the end of a
    // shorter catalogue.
    ASSERT_EQ(catalog.size(), qsizetype(expected.size()));
    for (std::size_t index = 0; index < expected.size(); ++index) {
        const ToolbarMenuAction& action = catalog.at(qsizetype(index));
        // Names the row in the failure output, as all the comparisons share the same lines.
        SCOPED_TRACE(expected[index].value);
        EXPECT_EQ(action.value, QLatin1String(expected[index].value));
        EXPECT_EQ(action.labelKey, QLatin1String(expected[index].label));
        EXPECT_EQ(action.glyph, QLatin1String(expected[index].glyph));
        EXPECT_EQ(action.automationKey, QLatin1String(expected[index].key));
        EXPECT_EQ(action.keyOnContent, expected[index].keyOnContent);
    }
    EXPECT_TRUE(catalog.at(14).isDivider());
    // A lookup that finds nothing gives a null pointer, not a default action, so callers have to
    // check the result.
    EXPECT_EQ(toolbarMenuAction(QString()), nullptr);
    EXPECT_EQ(toolbarMenuAction(QStringLiteral("unknown")), nullptr);
}

// First compares each group with its expected icon and actions, then shows that the groups and the
// two direct entries together cover the catalogue with nothing left out or repeated.
TEST(ToolbarMenuCatalog, GroupsEveryActionButExportAndSettingsExactlyOnce)
{
    const auto& groups = toolbarMenuGroups();
    // The table below has five rows as well, which keeps at() in range.
    ASSERT_EQ(groups.size(), 5);
    const std::vector<std::tuple<QString, QString, QStringList>> expected{
        {"tasks", "account_tree", {"thread_branches", "thread_lifecycle", "checkpoint_history", "compact_history", "clear"}},
        {"permissions", "security", {"thread_tool_approval", "thread_permission_profile"}},
        {"memory", "memory", {"thread_memory", "project_memory_history"}},
        {"collaboration", "hub", {"thread_collaboration", "project_inbox", "remote_control"}},
        {"diagnostics", "analytics", {"usage_analytics", "diagnostic_export"}},
    };
    QStringList grouped;
    for (std::size_t index = 0; index < expected.size(); ++index) {
        const ToolbarMenuGroup& group = groups.at(qsizetype(index));
        EXPECT_EQ(group.id, std::get<0>(expected[index]));
        EXPECT_EQ(group.glyph, std::get<1>(expected[index]));
        EXPECT_EQ(group.actions, std::get<2>(expected[index]));
        // Both keys are derived from the id: "tasks" gives llm.menu_group.tasks for the label and
        // llm_toolbar_menu_group_tasks for automation. Renaming an id therefore changes both.
        EXPECT_EQ(group.labelKey(), QStringLiteral("llm.menu_group.") + group.id);
        EXPECT_EQ(group.automationKey(), QStringLiteral("llm_toolbar_menu_group_") + group.id);
        for (const QString& action : group.actions)
            EXPECT_NE(toolbarMenuAction(action), nullptr) << action.toStdString();
        // Repeats are kept on purpose, so an action that stands in two groups shows up in the
        // comparison below.
        grouped << group.actions;
    }
    // These two stand directly in the popup and belong to no group.
    grouped << QStringLiteral("export") << QStringLiteral("settings");
    QStringList all;
    for (const ToolbarMenuAction& action : toolbarMenuCatalog()) {
        // The divider is no action and has no place in a group.
        if (!action.isDivider())
            all << action.value;
    }
    // Sorting removes the difference in order but not in number. The groups hold 5 + 2 + 2 + 3 + 2
    // = 14 actions, and with the two direct ones that makes 16, the 17 catalogue rows less the
    // divider.
    grouped.sort();
    all.sort();
    EXPECT_EQ(grouped, all);

    // The two direct entries come first, then a separating entry, then the groups in the order
    // checked above.
    EXPECT_EQ(toolbarMenuPopupValues(), (QStringList{"export", "settings", QString(), "tasks", "permissions", "memory",
                                            "collaboration", "diagnostics"}));
}

// The prefix tells the two kinds apart, so a configured profile cannot collide with a built-in one
// whatever its id. Built-ins are written with their enum number, which makes those numbers part of
// the key; a reference with nothing set falls to built_in:0.
TEST(PermissionProfileKeys, TellBuiltInAndConfiguredProfilesApart)
{
    llm::AgentPermissionProfileRef configured;
    configured.set_configured_profile_id("ops");
    const std::vector<std::pair<llm::AgentPermissionProfileRef, QString>> cases{
        {builtInProfileRef(llm::AGENT_BUILT_IN_PERMISSION_PROFILE_RESTRICTED), "built_in:1"},
        {builtInProfileRef(llm::AGENT_BUILT_IN_PERMISSION_PROFILE_STANDARD), "built_in:2"},
        {builtInProfileRef(llm::AGENT_BUILT_IN_PERMISSION_PROFILE_AUTONOMOUS), "built_in:3"},
        {configured, "configured:ops"},
        {llm::AgentPermissionProfileRef(), "built_in:0"},
    };
    for (const auto& [ref, key] : cases)
        EXPECT_EQ(permissionProfileRefKey(ref), key);
}

// Pairs one kind of access with a decision. The access is taken by value and moved into the
// message.
llm::AgentPermissionRule rule(llm::AgentResourceAccess access, llm::AgentPermissionDecision decision)
{
    llm::AgentPermissionRule made;
    *made.mutable_access() = std::move(access);
    made.set_decision(decision);
    return made;
}

// Both the device kind and the capture operation are set, which together make up the access behind
// the speech input decision.
llm::AgentResourceAccess microphone()
{
    llm::AgentResourceAccess access;
    access.mutable_device()->set_kind(llm::AGENT_DEVICE_KIND_MICROPHONE);
    access.mutable_device()->set_operation(llm::AGENT_DEVICE_OPERATION_CAPTURE);
    return access;
}

// The access behind the speech output decision: allowing it while the microphone is denied gives
// {deny, allow} below.
llm::AgentResourceAccess cloudSpeech()
{
    llm::AgentResourceAccess access;
    access.mutable_transfer()->set_operation(llm::AGENT_TRANSFER_OPERATION_CLOUD_SPEECH);
    return access;
}

// Also bears on speech output: an ask here, with no cloud speech rule present, makes the output
// ask.
llm::AgentResourceAccess remoteInference()
{
    llm::AgentResourceAccess access;
    access.mutable_compute()->set_operation(llm::AGENT_COMPUTE_OPERATION_REMOTE_INFERENCE);
    return access;
}

// SpeechDecisions holds the input decision first and the output decision second. Built-in profiles
// have fixed pairs, while configured ones are worked out from their rules.
TEST(PermissionProfileSpeech, ReadsDecisionsFromBuiltInsAndRules)
{
    constexpr auto deny = llm::AGENT_PERMISSION_DECISION_DENY;
    constexpr auto ask = llm::AGENT_PERMISSION_DECISION_ASK;
    constexpr auto allow = llm::AGENT_PERMISSION_DECISION_ALLOW;
    EXPECT_EQ(speechDecisionsOfBuiltIn(llm::AGENT_BUILT_IN_PERMISSION_PROFILE_AUTONOMOUS), (SpeechDecisions{ask, allow}));
    EXPECT_EQ(speechDecisionsOfBuiltIn(llm::AGENT_BUILT_IN_PERMISSION_PROFILE_STANDARD), (SpeechDecisions{ask, ask}));
    EXPECT_EQ(speechDecisionsOfBuiltIn(llm::AGENT_BUILT_IN_PERMISSION_PROFILE_RESTRICTED), (SpeechDecisions{deny, ask}));
    // An unspecified built-in gets the same pair as RESTRICTED, not the one for STANDARD.
    EXPECT_EQ(speechDecisionsOfBuiltIn(llm::AGENT_BUILT_IN_PERMISSION_PROFILE_UNSPECIFIED), (SpeechDecisions{deny, ask}));

    struct Case {
        const char* name;
        std::vector<llm::AgentPermissionRule> rules;
        SpeechDecisions expected;
    };
    // No rule at all means deny, but a microphone rule with an unspecified decision means allow,
    // so a missing rule and an empty decision differ. Where rules repeat, the last decides: deny
    // then allow gives allow. An output that asks also turns an allowed microphone into ask, so
    // {allow, ask} comes out as {ask, ask}.
    const std::vector<Case> cases{
        {"no matching rule", {}, {deny, deny}},
        {"cloud speech allowed, microphone denied", {rule(cloudSpeech(), allow), rule(microphone(), deny)}, {deny, allow}},
        {"the later of two rules decides", {rule(microphone(), deny), rule(microphone(), allow), rule(cloudSpeech(), allow)},
            {allow, allow}},
        {"asking output makes asking input", {rule(microphone(), allow), rule(remoteInference(), ask)}, {ask, ask}},
        {"an unspecified microphone decision counts as allowed",
            {rule(microphone(), llm::AGENT_PERMISSION_DECISION_UNSPECIFIED), rule(cloudSpeech(), allow)}, {allow, allow}},
    };
    for (const Case& c : cases) {
        // The rules are added in the order of the case, which matters because the later of two
        // matching rules wins.
        PermissionRules rules;
        for (const auto& r : c.rules)
            *rules.Add() = r;
        EXPECT_EQ(speechDecisionsFromRules(rules), c.expected) << c.name;
    }
    // The first decision is shown for ASR and the second for TTS, so swapping the pair would swap
    // the words in the line.
    EXPECT_EQ(speechCapabilitySummary({deny, allow}), QStringLiteral("语音能力 · ASR 拒绝 · TTS 允许"));
}

} // namespace
} // namespace tolvane
