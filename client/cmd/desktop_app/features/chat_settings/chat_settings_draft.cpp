/*
 * Copies a project's stored settings into plain editable values, checks them against fixed ranges,
 * and converts them back in two forms: the protobuf update to send and a locally patched
 * ChatProject. Both forms draw on settings(), agentConfig() and approvalReviewer(), so what is
 * sent and what is shown locally agree. Those converters narrow the wide fields without checking
 * them, so rangeProblems() should have come back empty before either form is built.
 */
#include "features/chat_settings/chat_settings_draft.h"

#include "core/i18n/tr.h"

#include <algorithm>

namespace tolvane {
namespace {

// Equals the first entry of kMaxTokenChoices, so a stored 1000 opens as 4096 instead of as a
// custom entry. It is not the lower limit for saving, which is 1.
constexpr std::int64_t kMinTokenChoice = 4096;
constexpr std::int64_t kMaxTokens = 1048576;

// Both ends count as inside. NaN fails the comparison and is therefore reported as out of range.
bool within(double value, double low, double high)
{
    return value >= low && value <= high;
}

llm::AgentConfig agentConfigMessage(const AgentConfig& config)
{
    llm::AgentConfig message;
    message.set_max_steps(config.maxSteps);
    // Written empty whatever config carries, so a planning provider cannot be passed on through
    // here.
    message.set_planning_provider_id(std::string());
    message.set_require_step_approval(config.requireStepApproval);
    message.set_summary_style(config.summaryStyle.toStdString());
    message.set_coding_enabled(config.codingEnabled);
    return message;
}

// Any mode other than loopbackOllama goes out as disabled and without a provider id, so a leftover
// id cannot travel with a disabled reviewer.
llm::ApprovalReviewerConfig reviewerMessage(const ApprovalReviewerConfig& config)
{
    llm::ApprovalReviewerConfig message;
    if (config.mode == ApprovalReviewerMode::loopbackOllama) {
        message.set_mode(llm::APPROVAL_REVIEWER_MODE_LOOPBACK_OLLAMA);
        message.set_provider_id(config.providerId.toStdString());
    } else {
        message.set_mode(llm::APPROVAL_REVIEWER_MODE_DISABLED);
    }
    return message;
}

} // namespace

ChatSettingsDraft ChatSettingsDraft::of(const ChatProject& project)
{
    ChatSettingsDraft draft;
    const ProjectSettings& settings = project.settings;
    draft.temperature = std::clamp(static_cast<double>(settings.temperature), 0.0, 2.0);
    // Only the low end is corrected: a stored 2000000 is kept here and then refused by
    // rangeProblems().
    draft.maxTokens = std::max<std::int64_t>(settings.maxTokens, kMinTokenChoice);
    draft.topP = settings.topP;
    draft.frequencyPenalty = settings.frequencyPenalty;
    draft.candidateMemoryTtlDays = std::clamp<std::int64_t>(settings.candidateMemoryTtlDays, 1, 365);
    draft.systemPrompt = project.systemPrompt;
    draft.agentMode = project.agentMode;
    draft.agentMaxSteps = project.agentConfig.maxSteps;
    draft.requireStepApproval = project.agentConfig.requireStepApproval;
    draft.summaryStyle = project.agentConfig.summaryStyle;
    draft.codingEnabled = project.agentConfig.codingEnabled;
    // In the draft an empty id alone means "disabled", so the id of a reviewer that is switched
    // off is dropped here and not sent back by a save.
    draft.approvalReviewerProviderId = project.approvalReviewer.enabled() ? project.approvalReviewer.providerId : QString();
    return draft;
}

QStringList ChatSettingsDraft::rangeProblems() const
{
    QStringList problems;
    if (!within(temperature, 0, 2))
        problems << tr(QStringLiteral("llm.settings.error.temperature_range"), QStringLiteral("Temperature 需在 0 ~ 2 之间"));
    if (maxTokens < 1 || maxTokens > kMaxTokens)
        problems << tr(QStringLiteral("llm.settings.error.max_tokens_range"), QStringLiteral("Max Tokens 需在 1 ~ 1048576 之间"));
    if (!within(topP, 0, 1))
        problems << tr(QStringLiteral("llm.settings.error.top_p_range"), QStringLiteral("Top-P 需在 0 ~ 1 之间"));
    if (!within(frequencyPenalty, -2, 2))
        problems << tr(QStringLiteral("llm.settings.error.frequency_penalty_range"),
            QStringLiteral("Frequency Penalty 需在 -2 ~ 2 之间"));
    if (candidateMemoryTtlDays < 1 || candidateMemoryTtlDays > 365)
        problems << tr(QStringLiteral("llm.settings.error.candidate_memory_ttl_range"),
            QStringLiteral("候选记忆保留期需在 1 ~ 365 天之间"));
    if (agentMaxSteps < 1 || agentMaxSteps > 50)
        problems << tr(QStringLiteral("llm.settings.error.max_steps_range"), QStringLiteral("Agent 最大步数需在 1 ~ 50 之间"));
    return problems;
}

ProjectSettings ChatSettingsDraft::settings() const
{
    ProjectSettings values;
    values.temperature = static_cast<float>(temperature);
    // The casts rely on the range check: 1048576 fits in 32 bits, but a retention of -1 would wrap
    // to 4294967295 in the unsigned field below.
    values.maxTokens = static_cast<std::int32_t>(maxTokens);
    values.topP = static_cast<float>(topP);
    values.frequencyPenalty = static_cast<float>(frequencyPenalty);
    values.candidateMemoryTtlDays = static_cast<std::uint32_t>(candidateMemoryTtlDays);
    return values;
}

AgentConfig ChatSettingsDraft::agentConfig() const
{
    // The planning model is always the project's own: its provider id goes out empty.
    return AgentConfig{static_cast<int>(agentMaxSteps), QString(), requireStepApproval, summaryStyle, codingEnabled};
}

ApprovalReviewerConfig ChatSettingsDraft::approvalReviewer() const
{
    if (approvalReviewerProviderId.isEmpty())
        return {ApprovalReviewerMode::disabled, QString()};
    return {ApprovalReviewerMode::loopbackOllama, approvalReviewerProviderId};
}

// The draft does not track edits, so all five values are set even when only one has changed.
ProjectUpdate ChatSettingsDraft::toUpdate() const
{
    ProjectUpdate update;
    update.systemPrompt = systemPrompt.toStdString();
    update.settings = settings().toMessage();
    update.agentMode = agentMode == AgentMode::agent ? llm::AGENT_MODE_AGENT : llm::AGENT_MODE_CHAT;
    update.agentConfig = agentConfigMessage(agentConfig());
    update.approvalReviewer = reviewerMessage(approvalReviewer());
    return update;
}

// Names the same five values as toUpdate(). A value added to one must be added to the other, or
// the local project would differ from what was sent.
ChatProject ChatSettingsDraft::appliedTo(const ChatProject& project) const
{
    return project.copyWith({.systemPrompt = systemPrompt,
        .settings = settings(),
        .agentMode = agentMode,
        .agentConfig = agentConfig(),
        .approvalReviewer = approvalReviewer()});
}

} // namespace tolvane
