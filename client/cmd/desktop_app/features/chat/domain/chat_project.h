#pragma once

// One agent project with the thread open in it: what the next message's provider, tools,
// skills, agent mode and workspace are. Immutable; changed only by copying.
//
//   ChatProject project = mapProtoProject(message, threadId);
//   ChatProject renamed = project.copyWith({.title = QStringLiteral("报告"), .isDefaultTitle = false});

#include "features/chat/domain/project_records.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace tolvane {

enum class ProjectKind { standard, voiceInteraction };
enum class AgentMode { chat, agent };

// The fields copyWith may replace; an absent value keeps the field (so lastMessageAt cannot be
// cleared by a copy).
struct ChatProjectChanges {
    std::optional<QString> threadId;
    std::optional<QString> title;
    std::optional<QString> providerId;
    std::optional<QString> systemPrompt;
    std::optional<QDateTime> updatedAt;
    std::optional<QDateTime> lastMessageAt;
    std::optional<int> messageCount;
    std::optional<std::int64_t> totalTokens;
    std::optional<ProjectSettings> settings;
    std::optional<AgentMode> agentMode;
    std::optional<AgentConfig> agentConfig;
    std::optional<ApprovalReviewerConfig> approvalReviewer;
    std::optional<QStringList> selectedToolIds;
    std::optional<QStringList> selectedSkillIds;
    std::optional<bool> isDefaultTitle;
};

struct ChatProject {
    // The title of a project that has none of its own.
    static inline const QString kDefaultTitle = QStringLiteral("新对话");

    QString id;
    ProjectKind kind = ProjectKind::standard;
    QString threadId;   // empty when no thread is open
    QString title;
    QString providerId;
    QString systemPrompt;
    QDateTime createdAt;
    QDateTime updatedAt;
    std::optional<QDateTime> lastMessageAt;
    int messageCount = 0;
    std::int64_t totalTokens = 0;
    bool isPinned = false;
    bool isArchived = false;
    WorkspaceInfo workspace;
    ProjectSettings settings;
    AgentMode agentMode = AgentMode::chat;
    AgentConfig agentConfig;
    ApprovalReviewerConfig approvalReviewer;
    QStringList selectedToolIds;   // knowledge-base tools begin with "kb/"
    QStringList selectedSkillIds;
    bool isDefaultTitle = false;

    bool isAgent() const { return agentMode == AgentMode::agent; }
    int selectedKBToolCount() const;

    ChatProject copyWith(const ChatProjectChanges& changes) const;

    friend bool operator==(const ChatProject&, const ChatProject&) = default;
};

} // namespace tolvane
