#pragma once

// The sub-records of a chat project: agent run settings, the automatic approval reviewer and the
// workspace folder with its version-control state. Sampling settings are the data layer's
// ProjectSettingsValues (temperature, max tokens, top-p, frequency penalty, memory lifetime).

#include "features/llm/data/projects/project_settings_values.h"

#include "brivanta/client/common/common.pb.h"

#include <QString>

#include <optional>

namespace tolvane {

using ProjectSettings = ProjectSettingsValues;

struct AgentConfig {
    int maxSteps = 10;
    QString planningProviderId;   // empty: the project's provider
    bool requireStepApproval = false;
    QString summaryStyle;
    bool codingEnabled = false;

    friend bool operator==(const AgentConfig&, const AgentConfig&) = default;
};

enum class ApprovalReviewerMode { disabled, loopbackOllama };

struct ApprovalReviewerConfig {
    ApprovalReviewerMode mode = ApprovalReviewerMode::disabled;
    QString providerId;

    bool enabled() const { return mode == ApprovalReviewerMode::loopbackOllama && !providerId.isEmpty(); }

    friend bool operator==(const ApprovalReviewerConfig&, const ApprovalReviewerConfig&) = default;
};

enum class WorkspaceGitState { unknown, disabled, ready, dirty, error };
// `managed`: a folder the node agent keeps for the project; `userSelected`: one the user chose.
enum class WorkspaceOwnership { unknown, managed, userSelected };

struct WorkspaceInfo {
    QString path;
    bool gitEnabled = true;
    WorkspaceGitState gitState = WorkspaceGitState::unknown;
    QString currentBranch;
    QString headCommit;
    int changedFiles = 0;
    WorkspaceOwnership ownership = WorkspaceOwnership::unknown;
    // The error of the last inspection.
    std::optional<brivanta::client::common::ErrorCode> failure;

    // The first 7 characters of a head of 8 or more, else the head.
    QString shortHead() const { return headCommit.size() >= 8 ? headCommit.left(7) : headCommit; }

    friend bool operator==(const WorkspaceInfo&, const WorkspaceInfo&) = default;
};

} // namespace tolvane
