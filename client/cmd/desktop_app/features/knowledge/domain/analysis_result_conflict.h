#pragma once

// Where the analysis engines disagree on a knowledge base's results: one summary per result key,
// with one candidate per distinct result and who produced it, and the user's decision on one.
//
//   for (const auto& summary : page.conflicts)
//       for (const auto& candidate : summary.candidates) ...

#include <QDateTime>
#include <QString>

#include <vector>

namespace tolvane {

enum class AnalysisResultConflictCandidateAction { accept, reject, keepConflict };

struct AnalysisResultConflictCandidate {
    QString resultSha;
    QString sourceChannel;
    QString producerNodeId;
    QString producerPeerId;
    QString engine;
    QString provider;
    QString modelId;
    QString modelName;
    double confidence = 0.0;
    QString status;
    QString reason;

    bool operator==(const AnalysisResultConflictCandidate&) const = default;
};

struct AnalysisResultConflictSummary {
    QString resultKey;
    QString contentHash;
    QString schemaVersion;
    int distinctShaCount = 0;
    // The epoch when the node agent gave no time; the dialog shows it as "-".
    QDateTime lastSeenAt;
    std::vector<AnalysisResultConflictCandidate> candidates;

    bool operator==(const AnalysisResultConflictSummary&) const = default;
};

// The first page of a knowledge base's conflicts; `totalCount` counts every page.
struct AnalysisResultConflictPage {
    std::vector<AnalysisResultConflictSummary> conflicts;
    int totalCount = 0;

    bool operator==(const AnalysisResultConflictPage&) const = default;
};

} // namespace tolvane
