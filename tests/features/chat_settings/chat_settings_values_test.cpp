// The values the dialog opens with, the range check of a save and the labels of its choices.

#include "features/chat_settings/approval_reviewer_options.h"
#include "features/chat_settings/chat_settings_draft.h"
#include "features/chat_settings/choice_options.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

// The parameters are the values that the rows below vary. Top-p and the penalty stay fixed and in
// range, so they never add a problem of their own.
ChatProject storedProject(float temperature, std::int32_t maxTokens, std::uint32_t ttlDays, int steps)
{
    ChatProject project;
    project.id = QStringLiteral("p1");
    project.settings = {temperature, maxTokens, 0.9F, 0.0F, ttlDays};
    project.agentConfig.maxSteps = steps;
    return project;
}

// Opening and saving treat bad values differently. Opening corrects some of them: 2048 tokens
// become 4096, 0 days become 1, 400 days become 365 and a temperature of 3.5 becomes 2. A token
// limit that is too high and a bad step count are kept as they are, and the range check then
// refuses the save.
TEST(ChatSettingsDraftTest, OpensWithClampedValuesAndRefusesWhatIsStillOutOfRange)
{
    struct Case {
        const char* name;
        ChatProject project;
        double temperature;
        std::int64_t maxTokens;
        std::int64_t ttlDays;
        // Compared as a whole list, so both the wording and the order count: the token problem
        // comes before the one about steps.
        QStringList problems;
    };
    const QString steps = QStringLiteral("Agent 最大步数需在 1 ~ 50 之间");
    const QString tokens = QStringLiteral("Max Tokens 需在 1 ~ 1048576 之间");
    const Case cases[] = {
        {"in range", storedProject(0.7F, 8192, 30, 10), 0.7, 8192, 30, {}},
        {"small token limit raised", storedProject(0.7F, 2048, 30, 10), 0.7, 4096, 30, {}},
        {"huge token limit kept and refused", storedProject(0.7F, 2000000, 30, 10), 0.7, 2000000, 30, {tokens}},
        {"retention 0 opens as 1", storedProject(0.7F, 8192, 0, 10), 0.7, 8192, 1, {}},
        {"retention 400 opens as 365", storedProject(0.7F, 8192, 400, 10), 0.7, 8192, 365, {}},
        {"temperature clamped to 2", storedProject(3.5F, 8192, 30, 10), 2.0, 8192, 30, {}},
        {"zero steps refused in chat mode", storedProject(0.7F, 8192, 30, 0), 0.7, 8192, 30, {steps}},
        {"two problems in order", storedProject(0.7F, 2000000, 30, 51), 0.7, 2000000, 30, {tokens, steps}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ChatSettingsDraft draft = ChatSettingsDraft::of(c.project);
        // 0.7 stored as a float and widened to double is not equal to the double 0.7, so the
        // comparison is made at float precision.
        EXPECT_FLOAT_EQ(draft.temperature, c.temperature);
        EXPECT_EQ(draft.maxTokens, c.maxTokens);
        EXPECT_EQ(draft.candidateMemoryTtlDays, c.ttlDays);
        EXPECT_EQ(draft.rangeProblems(), c.problems);
    }
}

// The edits are made after the draft is built, so the corrections on opening do not apply to them.
// A token limit of 1 is accepted here, although a stored 2048 would open as 4096. The bounds
// themselves are allowed, and the first value beyond is not: 2 passes as a temperature, 2.01 does
// not.
TEST(ChatSettingsDraftTest, EditedValuesAreCheckedAtTheirBounds)
{
    struct Case {
        const char* name;
        void (*edit)(ChatSettingsDraft&);
        bool accepted;
    };
    const Case cases[] = {
        {"temperature 2", [](ChatSettingsDraft& d) { d.temperature = 2; }, true},
        {"temperature above 2", [](ChatSettingsDraft& d) { d.temperature = 2.01; }, false},
        {"top-p 1", [](ChatSettingsDraft& d) { d.topP = 1; }, true},
        {"top-p below 0", [](ChatSettingsDraft& d) { d.topP = -0.01; }, false},
        {"penalty -2", [](ChatSettingsDraft& d) { d.frequencyPenalty = -2; }, true},
        {"penalty above 2", [](ChatSettingsDraft& d) { d.frequencyPenalty = 2.5; }, false},
        {"max tokens 1", [](ChatSettingsDraft& d) { d.maxTokens = 1; }, true},
        {"max tokens 1048576", [](ChatSettingsDraft& d) { d.maxTokens = 1048576; }, true},
        {"retention 366", [](ChatSettingsDraft& d) { d.candidateMemoryTtlDays = 366; }, false},
        {"steps 50", [](ChatSettingsDraft& d) { d.agentMaxSteps = 50; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row starts from a fresh draft with all values in range, so a refusal can come only
        // from the one field that the row edits.
        ChatSettingsDraft draft = ChatSettingsDraft::of(storedProject(0.7F, 8192, 30, 10));
        c.edit(draft);
        EXPECT_EQ(draft.rangeProblems().isEmpty(), c.accepted);
    }
}

TEST(ChatSettingsDraftTest, TheUpdateCarriesTheAgentOptionsInChatModeAndNoPlanningProvider)
{
    ChatProject project = storedProject(0.7F, 8192, 30, 12);
    project.agentMode = AgentMode::agent;
    // Stored here so that the test can show it is dropped, both from the update and from the
    // project the draft is applied to.
    project.agentConfig.planningProviderId = QStringLiteral("old-planner");
    project.approvalReviewer = {ApprovalReviewerMode::loopbackOllama, QStringLiteral("ollama-1")};
    project.selectedToolIds = {QStringLiteral("kb/a")};
    ChatSettingsDraft draft = ChatSettingsDraft::of(project);
    draft.agentMode = AgentMode::chat;
    draft.systemPrompt = QStringLiteral("  keep my spaces  ");
    // The draft has no reviewer after its id is cleared, although the project it was built from
    // has one. That alone must turn the mode to disabled.
    draft.approvalReviewerProviderId.clear();

    const ProjectUpdate update = draft.toUpdate();
    // The prompt is sent exactly as typed, with the spaces at both ends.
    EXPECT_EQ(update.systemPrompt, "  keep my spaces  ");
    EXPECT_EQ(update.agentMode, llm::AGENT_MODE_CHAT);
    ASSERT_TRUE(update.agentConfig);
    // The step limit travels along in chat mode too, so it is still there when the agent is
    // switched on again.
    EXPECT_EQ(update.agentConfig->max_steps(), 12);
    EXPECT_EQ(update.agentConfig->planning_provider_id(), "");
    ASSERT_TRUE(update.approvalReviewer);
    EXPECT_EQ(update.approvalReviewer->mode(), llm::APPROVAL_REVIEWER_MODE_DISABLED);
    EXPECT_EQ(update.approvalReviewer->provider_id(), "");
    // Title, provider, tools and skills are not edited in the draft, so the update leaves them
    // unset and does not send a value for them.
    EXPECT_FALSE(update.title || update.providerId || update.selectedToolIds || update.selectedSkillIds);

    // The same edits are made on a local copy of the project. What the draft does not hold, such
    // as the selected tools, is taken over from the project passed in.
    const ChatProject applied = draft.appliedTo(project);
    EXPECT_EQ(applied.agentMode, AgentMode::chat);
    EXPECT_TRUE(applied.agentConfig.planningProviderId.isEmpty());
    EXPECT_FALSE(applied.approvalReviewer.enabled());
    EXPECT_EQ(applied.selectedToolIds, project.selectedToolIds);
}

TEST(ChoiceOptionsTest, TokenLabelsAndTheCustomEntryForAValueOffTheList)
{
    // Labels count in units of 1024 and are cut, not rounded: 1048575 / 1024 is just under 1024
    // and gives 1023K. Below 1024 the plain number is shown. 1572864 / 1048576 is 1.5 and keeps
    // its decimal, while 2097152 gives 2M without one.
    const std::pair<std::int64_t, const char*> labels[] = {
        {512, "512"}, {1023, "1023"}, {1024, "1K"}, {4096, "4K"}, {204800, "200K"}, {1048575, "1023K"},
        {1048576, "1M"}, {1572864, "1.5M"}, {2097152, "2M"}};
    for (const auto& [value, label] : labels)
        EXPECT_EQ(tokenSizeLabel(value), QString::fromUtf8(label)) << value;

    EXPECT_EQ(tokenChoiceOptions(kMaxTokenChoices, 8192).size(), kMaxTokenChoices.size());
    // A value off the list is added at the end with its full number, not a shortened label, so the
    // user sees exactly what is stored. A value on the list, such as 8192 above, adds nothing.
    const QList<ChoiceOption> withCustom = tokenChoiceOptions(kMaxTokenChoices, 2000000);
    ASSERT_EQ(withCustom.size(), kMaxTokenChoices.size() + 1);
    EXPECT_EQ(withCustom.last(), (ChoiceOption{2000000, QStringLiteral("自定义 (2000000)")}));
    // Even a step count that a save would refuse gets an entry, so the box can show it.
    EXPECT_EQ(stepChoiceOptions(0).last(), (ChoiceOption{0, QStringLiteral("自定义 (0)")}));
    EXPECT_EQ(stepChoiceOptions(8).size(), kMaxStepChoices.size());
}

TEST(ApprovalReviewerOptionsTest, OnlyAValidatedKeylessLocalOllamaModelIsOffered)
{
    // This provider meets all the conditions, and each row below then breaks a single one. The
    // capital in the preset and the spaces around the name and the model are deliberate: case and
    // outer spaces must not matter.
    ProviderDetail local;
    local.providerId = QStringLiteral("o1");
    local.presetId = QStringLiteral("Ollama");
    local.name = QStringLiteral("  Home  ");
    local.modelName = QStringLiteral(" qwen3:8b ");
    local.isActive = true;
    local.validationReport.status = ProviderValidationStatus::passed;
    local.processingBoundary = DataProcessingBoundary::localDevice;
    EXPECT_TRUE(isEligibleApprovalReviewer(local));

    const std::pair<const char*, void (*)(ProviderDetail&)> refusals[] = {
        {"inactive", [](ProviderDetail& p) { p.isActive = false; }},
        {"not validated", [](ProviderDetail& p) { p.validationReport.status = ProviderValidationStatus::stale; }},
        {"another preset", [](ProviderDetail& p) { p.presetId = QStringLiteral("openai"); }},
        {"on the network", [](ProviderDetail& p) { p.processingBoundary = DataProcessingBoundary::lan; }},
        {"with a key", [](ProviderDetail& p) { p.hasApiKey = true; }},
        {"blank model", [](ProviderDetail& p) { p.modelName = QStringLiteral("  "); }},
    };
    for (const auto& [name, spoil] : refusals) {
        // Every row spoils its own copy, so the conditions are tested one at a time and the good
        // provider stays intact for the label checks.
        ProviderDetail provider = local;
        spoil(provider);
        EXPECT_FALSE(isEligibleApprovalReviewer(provider)) << name;
    }

    EXPECT_EQ(approvalReviewerLabel(local), QStringLiteral("Home · qwen3:8b"));
    // The alias wins over the name, and both are trimmed. With neither, the model stands alone
    // without the separator.
    local.alias = QStringLiteral(" Reviewer ");
    EXPECT_EQ(approvalReviewerLabel(local), QStringLiteral("Reviewer · qwen3:8b"));
    local.alias.clear();
    local.name.clear();
    EXPECT_EQ(approvalReviewerLabel(local), QStringLiteral("qwen3:8b"));
}

} // namespace
} // namespace tolvane
