#pragma once

// The smaller payloads a run event may carry: retrieval references, usage, plan-step and
// sub-agent progress, web results, pending file changes, and the marks of questions, notices,
// cancellations and interruptions. A mark without fields records only that the event had it.

#include "brivanta/facade/llm/chat.pb.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

namespace tolvane {

struct IntentRouteResult {
    friend bool operator==(const IntentRouteResult&, const IntentRouteResult&) = default;
};

struct ReferenceChunk {
    QString citationId;
    QString documentId;
    QString chunkId;
    QString title;
    QString content;
    double score = 0.0;
    QString source;
    // A copy of the protocol record, so that the reference-file rules of the data layer apply to
    // it as they do to a stored message's reference.
    std::optional<brivanta::facade::llm::ReferenceFile> file;
};

struct RAGResultInfo {
    QList<ReferenceChunk> references;
};

struct UsageInfo {
    int promptTokens = 0;
    int completionTokens = 0;
    int totalTokens = 0;

    friend bool operator==(const UsageInfo&, const UsageInfo&) = default;
};

struct AgentStepInfo {
    int stepNumber = 0;
    int totalSteps = 0;
    QString description;
    QString thought;
    QString resultSummary;
    std::int64_t tookMs = 0;

    friend bool operator==(const AgentStepInfo&, const AgentStepInfo&) = default;
};

struct SubAgentInfo {
    QString agentId;
    int agentIndex = 0;
    int totalAgents = 0;
    QString description;
    int toolUseCount = 0;
    int tokenCount = 0;
    QString lastActivity;
    QString summary;
    bool success = false;

    friend bool operator==(const SubAgentInfo&, const SubAgentInfo&) = default;
};

struct WebSearchResultItem {
    QString title;
    QString url;
    QString snippet;

    friend bool operator==(const WebSearchResultItem&, const WebSearchResultItem&) = default;
};

struct WebSearchResult {
    QList<WebSearchResultItem> results;
    QString provider;   // the protocol name, e.g. "WEB_SEARCH_PROVIDER_TAVILY"
    std::int64_t tookMs = 0;

    friend bool operator==(const WebSearchResult&, const WebSearchResult&) = default;
};

// `remove` is the protocol's DELETE (a C++ keyword).
enum class FileChangeAction { unspecified, write, append, remove, move, copy, mkdir };

struct FileChangeItem {
    QString path;
    FileChangeAction action = FileChangeAction::unspecified;
    QString destination;
    QString oldContent;
    QString newContent;
    QString unifiedDiff;
    bool isBinary = false;
    std::int64_t oldSize = 0;
    std::int64_t newSize = 0;

    friend bool operator==(const FileChangeItem&, const FileChangeItem&) = default;
};

struct FileChangeset {
    QString projectId;
    // The run that staged the changes: only that run's approval may apply them.
    QString runId;
    // The digest of what the user reviews: an approval applies the changes only when it was
    // issued for this very digest.
    QByteArray reviewSha256;
    QList<FileChangeItem> changes;
    int totalFiles = 0;
    QString unifiedDiff;
    QString gitLog;

    friend bool operator==(const FileChangeset&, const FileChangeset&) = default;
};

// The questions themselves reach the user through the run's approvals.
struct UserQuestion {
    friend bool operator==(const UserQuestion&, const UserQuestion&) = default;
};

struct OperationalNotice {
    friend bool operator==(const OperationalNotice&, const OperationalNotice&) = default;
};

struct ToolSourceReadiness {
    friend bool operator==(const ToolSourceReadiness&, const ToolSourceReadiness&) = default;
};

enum class RunCancellationReason {
    unspecified,
    userRequested,
    approvalRejected,
    approvalCancelled,
    budgetDeclined,
    dataProcessingDeclined,
    superseded,
    voiceSessionEnded,
};

struct RunCancellation {
    RunCancellationReason reason = RunCancellationReason::unspecified;

    friend bool operator==(const RunCancellation&, const RunCancellation&) = default;
};

struct RunInterruption {
    bool canRegenerate = false;

    friend bool operator==(const RunInterruption&, const RunInterruption&) = default;
};

} // namespace tolvane
