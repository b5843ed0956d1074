#pragma once

// The values the chat settings dialog edits, taken from a project when it opens, checked before a
// save and turned into the one project update the save sends. Nothing is written until then.
//
//   ChatSettingsDraft draft = ChatSettingsDraft::of(project);
//   if (QStringList problems = draft.rangeProblems(); !problems.isEmpty()) warn(problems.join("；"));
//   co_await projects.updateProject(project.id.toStdString(), draft.toUpdate());

#include "features/chat/domain/chat_project.h"
#include "features/chat/operations/project_update.h"

#include <QStringList>

#include <cstdint>

namespace tolvane {

struct ChatSettingsDraft {
    double temperature = 0;
    std::int64_t maxTokens = 0;
    double topP = 0;
    double frequencyPenalty = 0;
    std::int64_t candidateMemoryTtlDays = 0;
    QString systemPrompt;
    AgentMode agentMode = AgentMode::chat;
    std::int64_t agentMaxSteps = 0;
    bool requireStepApproval = false;
    QString summaryStyle;
    bool codingEnabled = false;
    // Empty: no approval reviewer.
    QString approvalReviewerProviderId;

    // Temperature clamped to [0, 2], max tokens raised to 4096, retention clamped to [1, 365];
    // the rest as stored, so an off-range step count still shows and is refused at save.
    static ChatSettingsDraft of(const ChatProject& project);

    // One translated message per value out of range, in the order the dialog lists them; the
    // agent's steps are checked in chat mode too.
    QStringList rangeProblems() const;

    ProjectSettings settings() const;
    AgentConfig agentConfig() const;
    ApprovalReviewerConfig approvalReviewer() const;
    // The named values of the update; title, provider, tools and skills are left out.
    ProjectUpdate toUpdate() const;
    // The project as the node agent would hold it after the update, for a reply without one.
    ChatProject appliedTo(const ChatProject& project) const;
};

} // namespace tolvane
