/*
 * Translates between the facade's project message and the app's ChatProject. Reading fills gaps
 * with defaults, so the rest of the app sees a complete record; writing sends the values as they
 * stand, including defaults filled in earlier. Small helpers handle the workspace, times and
 * string lists for the two directions. The two main functions mirror each other, so a field added
 * to one needs its counterpart in the other to survive a round trip.
 */
#include "features/chat/domain/chat_project_mapping.h"

#include "core/utils/enum_fallback.h"
#include "features/chat/domain/proto_text.h"

#include "core/async/clock.h"
#include "features/llm/data/chat/chat_message_reading.h"

namespace tolvane {

namespace llm = brivanta::facade::llm;
using ProtoText::text;

namespace {

// The two sets differ only in the token limit, the second value.
constexpr ProjectSettings kSettingsWithoutRecord{0.7F, 262144, 1.0F, 0.0F, 30};
constexpr ProjectSettings kSettingsFallback{0.7F, 4096, 1.0F, 0.0F, 30};
// Matches the initial value of AgentConfig::maxSteps; keep the two equal.
constexpr int kDefaultMaxSteps = 10;

// Appends without clearing, so the target must start empty, as it does in the fresh message built
// below.
void setStrings(google::protobuf::RepeatedPtrField<std::string>* target, const QStringList& values)
{
    for (const auto& value : values)
        target->Add(value.toStdString());
}

google::protobuf::Timestamp timestamp(const QDateTime& time)
{
    google::protobuf::Timestamp stamp;
    const auto ms = time.toMSecsSinceEpoch();
    // Whole seconds and the rest are stored apart: 1500 ms becomes 1 second and 500,000,000
    // nanoseconds.
    stamp.set_seconds(ms / 1000);
    stamp.set_nanos(static_cast<int>(ms % 1000) * 1'000'000);
    return stamp;
}

WorkspaceInfo workspaceInfo(const llm::WorkspaceInfo& message)
{
    WorkspaceInfo info;
    info.path = text(message.path());
    info.gitEnabled = message.git_enabled();
    info.gitState = enumOrUnspecified(message.git_state(), WorkspaceGitState::error);
    info.currentBranch = text(message.current_branch());
    info.headCommit = text(message.head_commit());
    info.changedFiles = message.changed_files();
    info.ownership = enumOrUnspecified(message.ownership(), WorkspaceOwnership::userSelected);
    // Without a failure record the optional stays empty, which keeps "no failure" apart from every
    // error code.
    if (message.has_failure())
        info.failure = ChatMessageReading::reportedFailureCode(message.failure().code());
    return info;
}

llm::WorkspaceInfo workspaceMessage(const WorkspaceInfo& info)
{
    llm::WorkspaceInfo message;
    message.set_path(info.path.toStdString());
    message.set_git_enabled(info.gitEnabled);
    // The cast sends the app enum's number unchanged, here and for the ownership below, so the
    // enumerators must keep the protocol's numbering. Inserting one in the middle would change
    // what is sent.
    message.set_git_state(static_cast<llm::WorkspaceGitState>(info.gitState));
    message.set_current_branch(info.currentBranch.toStdString());
    message.set_head_commit(info.headCommit.toStdString());
    message.set_changed_files(info.changedFiles);
    message.set_ownership(static_cast<llm::WorkspaceOwnership>(info.ownership));
    // mutable_failure() creates the record, so it is called only when there is a failure;
    // otherwise has_failure() would be true on reading back. Only the code is sent.
    if (info.failure)
        message.mutable_failure()->set_code(*info.failure);
    return message;
}

} // namespace

ChatProject mapProtoProject(const llm::Project& message, const QString& threadId)
{
    // Read once, so a project that lacks both times gets the same instant for creation and update.
    const QDateTime now = clock().nowUtc();
    const auto timeOr = [&](bool present, const google::protobuf::Timestamp& time) {
        return present ? ChatMessageReading::toDateTime(time) : now;
    };
    ChatProject project;
    project.id = text(message.project_id());
    // Any kind other than voice interaction, unknown numbers included, reads as standard.
    project.kind = message.kind() == llm::PROJECT_KIND_VOICE_INTERACTION ? ProjectKind::voiceInteraction
                                                                         : ProjectKind::standard;
    project.threadId = threadId;
    const QString title = text(message.title());
    // Decided on the title as sent, before the default replaces an empty one.
    project.isDefaultTitle = title.isEmpty() || title == ChatProject::kDefaultTitle;
    project.title = title.isEmpty() ? ChatProject::kDefaultTitle : title;
    project.providerId = text(message.provider_id());
    project.systemPrompt = text(message.system_prompt());
    project.createdAt = timeOr(message.has_created_at(), message.created_at());
    project.updatedAt = timeOr(message.has_updated_at(), message.updated_at());
    // Unlike the two times above, a missing last message time stays empty instead of reading as
    // now.
    if (message.has_last_message_at())
        project.lastMessageAt = ChatMessageReading::toDateTime(message.last_message_at());
    project.messageCount = message.message_count();
    project.totalTokens = message.total_tokens();
    project.isPinned = message.is_pinned();
    project.isArchived = message.is_archived();
    // Without a workspace record the struct's own defaults stand: git enabled, state and ownership
    // unknown.
    if (message.has_workspace())
        project.workspace = workspaceInfo(message.workspace());
    project.settings = message.has_settings()
        ? ProjectSettings::read(&message.settings(), kSettingsFallback) : kSettingsWithoutRecord;
    // Only the agent mode's own number turns agent mode on; anything else reads as chat.
    project.agentMode = message.agent_mode() == llm::AGENT_MODE_AGENT ? AgentMode::agent : AgentMode::chat;
    const auto& config = message.agent_config();
    // No presence check is needed: protobuf returns a default instance for a missing record, whose
    // zero step count becomes 10 here. A sent 25 stays 25.
    project.agentConfig = {config.max_steps() != 0 ? config.max_steps() : kDefaultMaxSteps,
        text(config.planning_provider_id()), config.require_step_approval(), text(config.summary_style()),
        config.coding_enabled()};
    // The provider id is kept even when the mode reads as disabled;
    // ApprovalReviewerConfig::enabled() checks both.
    project.approvalReviewer = {message.approval_reviewer().mode() == llm::APPROVAL_REVIEWER_MODE_LOOPBACK_OLLAMA
            ? ApprovalReviewerMode::loopbackOllama : ApprovalReviewerMode::disabled,
        text(message.approval_reviewer().provider_id())};
    project.selectedToolIds = ProtoText::texts(message.selected_tool_ids());
    project.selectedSkillIds = ProtoText::texts(message.selected_skill_ids());
    return project;
}

llm::Project toProtoProject(const ChatProject& project)
{
    llm::Project message;
    message.set_project_id(project.id.toStdString());
    message.set_kind(project.kind == ProjectKind::voiceInteraction ? llm::PROJECT_KIND_VOICE_INTERACTION
                                                                   : llm::PROJECT_KIND_STANDARD);
    // isDefaultTitle is not sent: on the next read the title text alone decides it.
    message.set_title(project.title.toStdString());
    message.set_provider_id(project.providerId.toStdString());
    message.set_system_prompt(project.systemPrompt.toStdString());
    *message.mutable_created_at() = timestamp(project.createdAt);
    *message.mutable_updated_at() = timestamp(project.updatedAt);
    // Touching the mutable field would mark it present, so a project without a last message time
    // must skip it.
    if (project.lastMessageAt)
        *message.mutable_last_message_at() = timestamp(*project.lastMessageAt);
    message.set_message_count(project.messageCount);
    message.set_total_tokens(project.totalTokens);
    message.set_is_pinned(project.isPinned);
    message.set_is_archived(project.isArchived);
    *message.mutable_workspace() = workspaceMessage(project.workspace);
    // This marks the settings record as present. A project that got 262144 from a missing record
    // now sends that number explicitly, so reading it back does not fall to the 4096 meant for an
    // unset limit.
    auto* settings = message.mutable_settings();
    settings->set_temperature(project.settings.temperature);
    settings->set_max_tokens(project.settings.maxTokens);
    settings->set_top_p(project.settings.topP);
    settings->set_frequency_penalty(project.settings.frequencyPenalty);
    settings->set_candidate_memory_ttl_days(project.settings.candidateMemoryTtlDays);
    message.set_agent_mode(project.isAgent() ? llm::AGENT_MODE_AGENT : llm::AGENT_MODE_CHAT);
    auto* config = message.mutable_agent_config();
    // A count of 0 does not survive the round trip, since mapProtoProject reads it as 10.
    config->set_max_steps(project.agentConfig.maxSteps);
    config->set_planning_provider_id(project.agentConfig.planningProviderId.toStdString());
    config->set_require_step_approval(project.agentConfig.requireStepApproval);
    config->set_summary_style(project.agentConfig.summaryStyle.toStdString());
    config->set_coding_enabled(project.agentConfig.codingEnabled);
    auto* reviewer = message.mutable_approval_reviewer();
    reviewer->set_mode(project.approvalReviewer.mode == ApprovalReviewerMode::loopbackOllama
            ? llm::APPROVAL_REVIEWER_MODE_LOOPBACK_OLLAMA : llm::APPROVAL_REVIEWER_MODE_DISABLED);
    // Sent in the disabled mode as well, so the chosen provider is not lost while the reviewer is
    // off.
    reviewer->set_provider_id(project.approvalReviewer.providerId.toStdString());
    setStrings(message.mutable_selected_tool_ids(), project.selectedToolIds);
    setStrings(message.mutable_selected_skill_ids(), project.selectedSkillIds);
    return message;
}

} // namespace tolvane
