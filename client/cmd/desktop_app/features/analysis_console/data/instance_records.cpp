#include "features/analysis_console/data/instance_records.h"

#include "core/i18n/tr_literal.h"
#include "core/labels/format_utils.h"
#include "core/services/public_error_message.h"
#include "core/services/wire_record_list.h"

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
        return t("analysis.instance.status_unloaded", "未加载");
    case SpaCyInstanceStatus::loading:
        return t("analysis.instance.status_loading", "加载中");
    case SpaCyInstanceStatus::loaded:
        return t("analysis.instance.status_loaded", "已加载");
    case SpaCyInstanceStatus::active:
        return t("analysis.instance.status_active", "活跃");
    case SpaCyInstanceStatus::unloading:
        return t("analysis.instance.status_unloading", "卸载中");
    case SpaCyInstanceStatus::error:
        return t("analysis.instance.status_error", "错误");
    case SpaCyInstanceStatus::unspecified:
        break;
    }
    return t("analysis.instance.status_unknown", "未知");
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
    metrics.instances = wireRecordList<QList>(message.instances(), SpaCyInstance::fromPb);
    return metrics;
}

QString formatDuration(qint64 seconds)
{
    if (seconds < 60)
        return tolvane::tr(QStringLiteral("analysis.instance.duration_seconds"), QStringLiteral("{seconds}秒"),
            {{QStringLiteral("seconds"), seconds}});
    if (seconds < 3600)
        return tolvane::tr(QStringLiteral("analysis.instance.duration_minutes"), QStringLiteral("{minutes}分钟"),
            {{QStringLiteral("minutes"), seconds / 60}});
    return tolvane::tr(QStringLiteral("analysis.instance.duration_hours"), QStringLiteral("{hours}小时{minutes}分钟"),
        {{QStringLiteral("hours"), seconds / 3600}, {QStringLiteral("minutes"), (seconds % 3600) / 60}});
}

QString getLanguageName(const QString& code)
{
    // Looked up on each call, so a language switch names the languages anew.
    static const QHash<QString, const char*> names{{QStringLiteral("zh"), "中文"}, {QStringLiteral("en"), "英文"},
        {QStringLiteral("ja"), "日文"}, {QStringLiteral("ko"), "韩文"}, {QStringLiteral("de"), "德文"},
        {QStringLiteral("fr"), "法文"}, {QStringLiteral("es"), "西班牙文"}};
    const auto found = names.constFind(code);
    if (found == names.constEnd())
        return code.toUpper();
    return tolvane::tr(QStringLiteral("analysis.instance.language.") + code, QString::fromUtf8(found.value()));
}

} // namespace tolvane
