#pragma once

// The view records of the instance tab: spaCy instances and the worker's service metrics, and
// the texts the tab writes for them.

#include "brivanta/client/plugins/analysis/analysis_metrics.pb.h"

#include <QList>
#include <QString>

#include <optional>

namespace tolvane {

// The view's own status list (the message enumeration has the same name and numbers).
enum class SpaCyInstanceStatus { unspecified, unloaded, loading, loaded, active, unloading, error };

struct SpaCyInstance {
    QString language;
    QString modelName;
    SpaCyInstanceStatus status = SpaCyInstanceStatus::unspecified;
    qint64 idleSeconds = 0;
    qint64 requestCount = 0;
    qint64 memoryUsageBytes = 0;
    // The generic internal-error text when the worker reported one; its own text is never kept.
    std::optional<QString> errorMessage;

    static SpaCyInstance fromPb(const brivanta::client::plugins::analysis::SpaCyInstanceInfo& message);
    QString formattedMemory() const;

    bool operator==(const SpaCyInstance&) const = default;
};

struct AnalysisMetrics {
    int activeInstances = 0;
    qint64 spacyMemoryBytes = 0;
    qint64 totalRequests = 0;
    qint64 tokenizeRequests = 0;
    qint64 chunkSplitRequests = 0;
    qint64 detectLanguageRequests = 0;
    double avgTokenizeTimeMs = 0;
    double avgChunkSplitTimeMs = 0;
    QList<SpaCyInstance> instances;

    static AnalysisMetrics fromPb(const brivanta::client::plugins::analysis::GetAnalysisMetricsResponse& message);

    bool operator==(const AnalysisMetrics&) const = default;
};

SpaCyInstanceStatus spacyInstanceStatusOf(int number);
QString instanceStatusLabel(SpaCyInstanceStatus status);

// Whole seconds as "59秒", "59分钟", "1小时2分钟" (integer division throughout).
QString formatDuration(qint64 seconds);
// The Chinese name of seven codes, any other code upper-cased.
QString getLanguageName(const QString& code);

} // namespace tolvane
