#include "features/analysis_console/data/instance_records.h"

#include "core/labels/format_utils.h"
#include "core/services/public_error_message.h"

#include <QHash>

namespace tolvane {

namespace pa = brivanta::client::plugins::analysis;

SpaCyInstanceStatus spacyInstanceStatusOf(int number)
{
    if (number < 1 || number > 6)
        return SpaCyInstanceStatus::unspecified;
    return static_cast<SpaCyInstanceStatus>(number);
}

QString instanceStatusLabel(SpaCyInstanceStatus status)
{
    switch (status) {
    case SpaCyInstanceStatus::unloaded:
        return QStringLiteral("未加载");
    case SpaCyInstanceStatus::loading:
        return QStringLiteral("加载中");
    case SpaCyInstanceStatus::loaded:
        return QStringLiteral("已加载");
    case SpaCyInstanceStatus::active:
        return QStringLiteral("活跃");
    case SpaCyInstanceStatus::unloading:
        return QStringLiteral("卸载中");
    case SpaCyInstanceStatus::error:
        return QStringLiteral("错误");
    case SpaCyInstanceStatus::unspecified:
        break;
    }
    return QStringLiteral("未知");
}

SpaCyInstance SpaCyInstance::fromPb(const pa::SpaCyInstanceInfo& message)
{
    SpaCyInstance instance;
    instance.language = QString::fromStdString(message.language());
    instance.modelName = QString::fromStdString(message.model_name());
    instance.status = spacyInstanceStatusOf(message.status());
    instance.idleSeconds = message.idle_seconds();
    instance.requestCount = message.request_count();
    instance.memoryUsageBytes = message.memory_usage_bytes();
    if (!message.error_message().empty())
        instance.errorMessage = publicErrorMessage(std::exception_ptr());
    return instance;
}

QString SpaCyInstance::formattedMemory() const
{
    return formatBytes(memoryUsageBytes);
}

AnalysisMetrics AnalysisMetrics::fromPb(const pa::GetAnalysisMetricsResponse& message)
{
    AnalysisMetrics metrics;
    metrics.activeInstances = message.active_instances();
    metrics.spacyMemoryBytes = message.spacy_memory_bytes();
    metrics.totalRequests = message.total_requests();
    metrics.tokenizeRequests = message.tokenize_requests();
    metrics.chunkSplitRequests = message.chunk_split_requests();
    metrics.detectLanguageRequests = message.detect_language_requests();
    metrics.avgTokenizeTimeMs = message.avg_tokenize_time_ms();
    metrics.avgChunkSplitTimeMs = message.avg_chunk_split_time_ms();
    for (const pa::SpaCyInstanceInfo& instance : message.instances())
        metrics.instances.append(SpaCyInstance::fromPb(instance));
    return metrics;
}

QString formatDuration(qint64 seconds)
{
    if (seconds < 60)
        return QStringLiteral("%1秒").arg(seconds);
    if (seconds < 3600)
        return QStringLiteral("%1分钟").arg(seconds / 60);
    return QStringLiteral("%1小时%2分钟").arg(seconds / 3600).arg((seconds % 3600) / 60);
}

QString getLanguageName(const QString& code)
{
    static const QHash<QString, QString> names{{QStringLiteral("zh"), QStringLiteral("中文")},
        {QStringLiteral("en"), QStringLiteral("英文")}, {QStringLiteral("ja"), QStringLiteral("日文")},
        {QStringLiteral("ko"), QStringLiteral("韩文")}, {QStringLiteral("de"), QStringLiteral("德文")},
        {QStringLiteral("fr"), QStringLiteral("法文")}, {QStringLiteral("es"), QStringLiteral("西班牙文")}};
    return names.value(code, code.toUpper());
}

} // namespace tolvane
