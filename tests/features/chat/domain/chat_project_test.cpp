/*
 * Checks the mapping between the protobuf Project record and ChatProject in both directions, along
 * with copyWith and the short commit name. Much of it is about absence: a field that was never
 * sent, a field sent as zero and a nested message that is present but empty can each read
 * differently. The fixture swaps in a fake clock, because records without timestamps take the
 * current time. The round-trip test fills a project with values that mostly differ from the
 * defaults, so a field lost on either way shows up as a mismatch.
 */
#include "features/chat/domain/chat_project_mapping.h"

#include "fake_clock/fake_clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

namespace tolvane {
namespace {

namespace llm = brivanta::facade::llm;
namespace common = brivanta::client::common;

const QDateTime kNow(QDate(2026, 3, 1), QTime(8, 0), Qt::UTC);

class ChatProjectTest : public ::testing::Test {
protected:
    // The clock must be declared before the guard that refers to it. Members are built from top to
    // bottom and destroyed in reverse, so this order keeps the clock alive for as long as the
    // guard uses it.
    FakeClock fake{kNow};
    ScopedClock use{fake};
};

TEST_F(ChatProjectTest, AnEmptyRecordTakesTheDefaults)
{
    const auto project = mapProtoProject(llm::Project());
    EXPECT_EQ(project.title, QStringLiteral("新对话"));
    EXPECT_TRUE(project.isDefaultTitle);
    EXPECT_EQ(project.kind, ProjectKind::standard);
    EXPECT_TRUE(project.threadId.isEmpty());
    // With no timestamps in the record, the created and updated times come from the clock, which
    // stands at kNow. lastMessageAt has no such fallback and stays empty, so a project without
    // messages is not given an invented time.
    EXPECT_EQ(project.createdAt, kNow);
    EXPECT_EQ(project.updatedAt, kNow);
    EXPECT_FALSE(project.lastMessageAt);
    EXPECT_EQ(project.workspace, WorkspaceInfo{});
    EXPECT_TRUE(project.workspace.gitEnabled);
    // These are the values for a record with no settings message at all. The second one is 262144
    // here, but 4096 when a settings message is present and leaves that field unset, as the next
    // test shows.
    EXPECT_EQ(project.settings, (ProjectSettings{0.7F, 262144, 1.0F, 0.0F, 30}));
    EXPECT_EQ(project.agentMode, AgentMode::chat);
    EXPECT_EQ(project.agentConfig, AgentConfig{});
    // The same 10 applies when an agent_config message is present but does not set the step limit;
    // the next test covers that path.
    EXPECT_EQ(project.agentConfig.maxSteps, 10);
    EXPECT_EQ(project.approvalReviewer, ApprovalReviewerConfig{});
    EXPECT_FALSE(project.approvalReviewer.enabled());
}

TEST_F(ChatProjectTest, RecordFieldsAndTheirFallbacks)
{
    llm::Project message;
    message.set_project_id("p-1");
    message.set_kind(llm::PROJECT_KIND_VOICE_INTERACTION);
    // isDefaultTitle also holds when the record spells out the placeholder text itself, so the
    // flag follows the title's content and not just whether a title was sent.
    message.set_title("新对话");
    message.set_agent_mode(llm::AGENT_MODE_AGENT);
    message.mutable_settings()->set_temperature(0.0F);   // an explicit 0 is a value
    message.mutable_settings()->set_frequency_penalty(0.5F);
    message.mutable_agent_config()->set_planning_provider_id("planner");
    message.mutable_approval_reviewer()->set_mode(llm::APPROVAL_REVIEWER_MODE_LOOPBACK_OLLAMA);
    auto* workspace = message.mutable_workspace();
    // The cast puts in a number that the mapping must read as WorkspaceGitState::unknown instead
    // of passing it on.
    workspace->set_git_state(static_cast<llm::WorkspaceGitState>(9));
    workspace->set_ownership(llm::WORKSPACE_OWNERSHIP_USER_SELECTED);
    // A failure that carries the success code contradicts itself. The mapping keeps the failure
    // and reports it as ERROR_CODE_INTERNAL_ERROR, so it cannot be mistaken for a success.
    workspace->mutable_failure()->set_code(common::ERROR_CODE_SUCCESS);
    message.add_selected_tool_ids("kb/one");
    message.add_selected_tool_ids("search");
    message.add_selected_tool_ids("kb/two");

    const auto project = mapProtoProject(message, QStringLiteral("t-1"));
    EXPECT_EQ(project.threadId, QStringLiteral("t-1"));
    EXPECT_EQ(project.kind, ProjectKind::voiceInteraction);
    EXPECT_TRUE(project.isDefaultTitle);
    EXPECT_TRUE(project.isAgent());
    // The sent 0.0F and 0.5F are kept while the unset fields are filled in one by one: 1.0F for
    // the third value and 30 for the last.
    EXPECT_EQ(project.settings, (ProjectSettings{0.0F, 4096, 1.0F, 0.5F, 30}));
    EXPECT_EQ(project.agentConfig.maxSteps, 10);
    EXPECT_EQ(project.agentConfig.planningProviderId, QStringLiteral("planner"));
    EXPECT_EQ(project.approvalReviewer.mode, ApprovalReviewerMode::loopbackOllama);
    EXPECT_FALSE(project.approvalReviewer.enabled());   // no provider
    EXPECT_EQ(project.workspace.gitState, WorkspaceGitState::unknown);
    EXPECT_EQ(project.workspace.ownership, WorkspaceOwnership::userSelected);
    // A workspace message that leaves the git flag unset reads as false, whereas a record with no
    // workspace message gets WorkspaceInfo's own default, true.
    EXPECT_FALSE(project.workspace.gitEnabled);
    EXPECT_EQ(project.workspace.failure, common::ERROR_CODE_INTERNAL_ERROR);
    // Of the three ids "kb/one", "search" and "kb/two", only the two starting with "kb/" are
    // counted.
    EXPECT_EQ(project.selectedKBToolCount(), 2);

    // Clearing first removes the failure set above; the new workspace holds just a path, and
    // without a failure message the mapped failure has to be none, not an internal error.
    message.clear_workspace();
    message.mutable_workspace()->set_path("/w");
    EXPECT_FALSE(mapProtoProject(message).workspace.failure);
}

TEST_F(ChatProjectTest, AbsentSamplingValuesReadAsTheDefaultsAndAZeroIsKept)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        const char* name;
        // An empty optional means the setter is not called, which is what separates "absent"
        // (reads 0.7F) from an explicit zero (reads 0.0F).
        std::optional<float> temperature;
        std::optional<float> topP;
        float readTemperature;
        float readTopP;
    } cases[] = {
        {"absent", std::nullopt, std::nullopt, 0.7F, 1.0F},
        {"zero", 0.0F, 0.0F, 0.0F, 0.0F},
        {"set", 0.3F, 0.5F, 0.3F, 0.5F},
        {"not a number", nan, nan, nan, nan},
    };
    for (const auto& c : cases) {
        llm::Project message;
        auto* settings = message.mutable_settings();
        if (c.temperature)
            settings->set_temperature(*c.temperature);
        if (c.topP)
            settings->set_top_p(*c.topP);
        const auto read = mapProtoProject(message).settings;
        // NaN never compares equal, not even to itself, so EXPECT_EQ could not pass for that row.
        // Testing one expected value is enough because the row uses NaN for both. The mapping
        // hands NaN through and does not replace it with a default.
        if (std::isnan(c.readTemperature)) {
            EXPECT_TRUE(std::isnan(read.temperature)) << c.name;
            EXPECT_TRUE(std::isnan(read.topP)) << c.name;
        } else {
            EXPECT_EQ(read.temperature, c.readTemperature) << c.name;
            EXPECT_EQ(read.topP, c.readTopP) << c.name;
        }
    }
}

TEST_F(ChatProjectTest, ARecordSurvivesTheRoundTrip)
{
    ChatProject project;
    project.id = QStringLiteral("p-1");
    project.kind = ProjectKind::voiceInteraction;
    project.title = QStringLiteral("季度报告");
    project.providerId = QStringLiteral("openai");
    project.systemPrompt = QStringLiteral("be brief");
    // The extra 250 milliseconds would be lost if timestamps were cut to whole seconds on the way.
    project.createdAt = kNow.addDays(-3).addMSecs(250);
    project.updatedAt = kNow.addSecs(-60);
    project.lastMessageAt = kNow.addSecs(-30);
    project.messageCount = 12;
    // Five billion does not fit in 32 bits, so a narrowing conversion in either direction would
    // change the value.
    project.totalTokens = 5'000'000'000LL;
    project.isPinned = true;
    project.isArchived = true;
    // The values are matched by position. A reordered member in one of these structs can shift
    // them without a compile error where the types convert, so these lists have to change together
    // with the structs.
    project.workspace = {QStringLiteral("/w"), true, WorkspaceGitState::dirty, QStringLiteral("main"),
        QStringLiteral("0123456789abcdef"), 4, WorkspaceOwnership::managed, common::ERROR_CODE_CONNECTION_FAILED};
    project.settings = {1.5F, 8192, 0.9F, -0.5F, 60};
    project.agentMode = AgentMode::agent;
    project.agentConfig = {25, QStringLiteral("planner"), true, QStringLiteral("short"), true};
    project.approvalReviewer = {ApprovalReviewerMode::loopbackOllama, QStringLiteral("local")};
    project.selectedToolIds = {QStringLiteral("kb/a"), QStringLiteral("web")};
    project.selectedSkillIds = {QStringLiteral("skill-1")};

    const auto back = mapProtoProject(toProtoProject(project));
    EXPECT_EQ(back.id, project.id);
    EXPECT_EQ(back.kind, project.kind);
    EXPECT_EQ(back.title, project.title);
    EXPECT_FALSE(back.isDefaultTitle);
    EXPECT_EQ(back.providerId, project.providerId);
    EXPECT_EQ(back.systemPrompt, project.systemPrompt);
    EXPECT_EQ(back.createdAt, project.createdAt);
    EXPECT_EQ(back.updatedAt, project.updatedAt);
    EXPECT_EQ(back.lastMessageAt, project.lastMessageAt);
    EXPECT_EQ(back.messageCount, project.messageCount);
    EXPECT_EQ(back.totalTokens, project.totalTokens);
    EXPECT_EQ(back.isPinned, project.isPinned);
    EXPECT_EQ(back.isArchived, project.isArchived);
    EXPECT_EQ(back.workspace, project.workspace);
    // A derived value read from the mapped copy: the first seven characters of the
    // sixteen-character commit.
    EXPECT_EQ(back.workspace.shortHead(), QStringLiteral("0123456"));
    EXPECT_EQ(back.settings, project.settings);
    EXPECT_EQ(back.agentMode, project.agentMode);
    EXPECT_EQ(back.agentConfig, project.agentConfig);
    EXPECT_EQ(back.approvalReviewer, project.approvalReviewer);
    EXPECT_TRUE(back.approvalReviewer.enabled());
    EXPECT_EQ(back.selectedToolIds, project.selectedToolIds);
    EXPECT_EQ(back.selectedSkillIds, project.selectedSkillIds);
}

TEST_F(ChatProjectTest, CopyWithReplacesOnlyWhatIsGiven)
{
    llm::Project message;
    message.set_project_id("p-1");
    message.set_title("报告");
    message.set_agent_mode(llm::AGENT_MODE_AGENT);
    message.mutable_last_message_at()->set_seconds(100);
    message.add_selected_tool_ids("kb/a");
    const auto project = mapProtoProject(message, QStringLiteral("t-1"));

    // An empty argument means "keep everything". lastMessageAt is itself optional in the project,
    // so a change that was not given must not be taken as a request to clear it.
    const auto same = project.copyWith({});
    EXPECT_EQ(same.title, project.title);
    EXPECT_EQ(same.lastMessageAt, project.lastMessageAt);
    // Qt lists share their storage until one is written to, so this proves that the list was
    // handed over without a deep copy.
    EXPECT_TRUE(same.selectedToolIds.isSharedWith(project.selectedToolIds));

    const auto other = project.copyWith({.providerId = QStringLiteral("deepseek"), .messageCount = 3});
    EXPECT_EQ(other.providerId, QStringLiteral("deepseek"));
    EXPECT_EQ(other.messageCount, 3);
    EXPECT_TRUE(other.isAgent());
    EXPECT_EQ(other.threadId, QStringLiteral("t-1"));
    EXPECT_EQ(other.lastMessageAt, project.lastMessageAt);
    // QString treats null and empty as equal, so this checks that no provider was written back
    // into the source project, not which kind of empty it holds.
    EXPECT_EQ(project.providerId, QString());   // the original is untouched
}

TEST(WorkspaceInfo, ShortHeadKeepsSevenOfALongHead)
{
    WorkspaceInfo info;
    // The lengths sit around the limit: empty and seven characters come back unchanged, eight lose
    // their last one, and a full forty-character commit is cut to its first seven.
    for (const auto& [head, shortHead] : {std::pair{"", ""}, std::pair{"abcdefg", "abcdefg"},
             std::pair{"abcdefgh", "abcdefg"}, std::pair{"0123456789012345678901234567890123456789", "0123456"}}) {
        info.headCommit = QString::fromLatin1(head);
        EXPECT_EQ(info.shortHead(), QLatin1String(shortHead)) << head;
    }
}

} // namespace
} // namespace tolvane
