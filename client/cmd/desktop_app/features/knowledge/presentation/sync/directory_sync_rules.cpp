/*
 * Turns what the watch service reports into the modes the dialog offers and the texts it shows.
 * The functions keep no state and depend on their arguments, the translations and, for times, the
 * local time zone. selectableModes is the base for both the mode box and initialMode, so the
 * preselected mode is one the box lists. The label functions give a fallback text for enum values
 * they do not name, and watchStatusText joins several of them into a watch's status line.
 */
#include "features/knowledge/presentation/sync/directory_sync_rules.h"

#include "core/i18n/joined_text.h"
#include "core/i18n/tr_literal.h"

#include <QStringList>

#include <algorithm>

namespace tolvane {

namespace {

bool has(const kb::DirectoryStorageDetection& detection, kb::WatchCapability capability)
{
    return std::find(detection.capabilities().begin(), detection.capabilities().end(), capability)
        != detection.capabilities().end();
}

} // namespace

// The order counts: it is the order in the box, and initialMode falls back to the first entry.
// Native events alone give native, local only and manual; both capabilities give all five; neither
// gives manual alone. Manual is added without a condition, so the list is never empty. Automatic
// is not offered.
std::vector<kb::DirectorySyncMode> selectableModes(const kb::DirectoryStorageDetection& detection)
{
    const bool native = has(detection, kb::WATCH_CAPABILITY_NATIVE_EVENTS);
    const bool provider = has(detection, kb::WATCH_CAPABILITY_PROVIDER_EVENTS);
    std::vector<kb::DirectorySyncMode> modes;
    if (native)
        modes.push_back(kb::DIRECTORY_SYNC_MODE_NATIVE_EVENTS);
    if (provider)
        modes.push_back(kb::DIRECTORY_SYNC_MODE_PROVIDER_EVENTS);
    if (native)
        modes.push_back(kb::DIRECTORY_SYNC_MODE_LOCAL_EVENTS_ONLY);
    if (native && provider)
        modes.push_back(kb::DIRECTORY_SYNC_MODE_HYBRID);
    modes.push_back(kb::DIRECTORY_SYNC_MODE_MANUAL);
    return modes;
}

// Takes the recommended mode if the storage supports it, else the first one offered. A
// recommendation of automatic for a folder with native events becomes native events; with no
// capabilities it becomes manual. front is valid because selectableModes always gives at least one
// mode.
kb::DirectorySyncMode initialMode(const kb::DirectoryStorageDetection& detection)
{
    const std::vector<kb::DirectorySyncMode> modes = selectableModes(detection);
    if (std::find(modes.begin(), modes.end(), detection.recommended_mode()) != modes.end())
        return detection.recommended_mode();
    return modes.front();
}

// False without a detection, so it can be asked before a folder is picked.
bool showsNetworkHelp(const std::optional<kb::DirectoryStorageDetection>& detection)
{
    return detection
        && (detection->location_kind() == kb::STORAGE_LOCATION_KIND_NETWORK_MOUNT
            || detection->location_kind() == kb::STORAGE_LOCATION_KIND_CLOUD_SYNC_FOLDER);
}

QString syncModeLabel(kb::DirectorySyncMode mode)
{
    switch (mode) {
    case kb::DIRECTORY_SYNC_MODE_NATIVE_EVENTS: return t("kb.directory_sync.mode.native", "本机变更通知");
    case kb::DIRECTORY_SYNC_MODE_PROVIDER_EVENTS: return t("kb.directory_sync.mode.provider", "云服务变更通知");
    case kb::DIRECTORY_SYNC_MODE_LOCAL_EVENTS_ONLY: return t("kb.directory_sync.mode.local_only", "仅本机变更");
    case kb::DIRECTORY_SYNC_MODE_HYBRID: return t("kb.directory_sync.mode.hybrid", "混合模式");
    case kb::DIRECTORY_SYNC_MODE_MANUAL: return t("kb.directory_sync.mode.manual", "手动校验");
    // Automatic ends up here, together with values not listed above.
    default: return t("kb.directory_sync.mode.auto", "自动选择");
    }
}

QString confidenceLabel(kb::DetectionConfidence confidence)
{
    switch (confidence) {
    case kb::DETECTION_CONFIDENCE_HIGH: return t("kb.directory_sync.confidence.high", "判断可信度高");
    case kb::DETECTION_CONFIDENCE_MEDIUM: return t("kb.directory_sync.confidence.medium", "判断可信度中等");
    // Low and unspecified confidence share the cautious text, so an unknown value does not claim
    // more certainty than there is.
    default: return t("kb.directory_sync.confidence.low", "判断仅供参考");
    }
}

QString storageLabel(const kb::DirectoryStorageDetection& detection)
{
    switch (detection.location_kind()) {
    case kb::STORAGE_LOCATION_KIND_LOCAL_FIXED: return t("kb.directory_sync.storage.local", "本机目录");
    case kb::STORAGE_LOCATION_KIND_LOCAL_REMOVABLE: return t("kb.directory_sync.storage.removable", "可移动存储");
    case kb::STORAGE_LOCATION_KIND_NETWORK_MOUNT: return t("kb.directory_sync.storage.network", "网络存储目录");
    case kb::STORAGE_LOCATION_KIND_CLOUD_SYNC_FOLDER: return t("kb.directory_sync.storage.cloud", "云端同步目录");
    case kb::STORAGE_LOCATION_KIND_VIRTUAL_FILESYSTEM: return t("kb.directory_sync.storage.virtual", "虚拟目录");
    default: return t("kb.directory_sync.storage.unknown", "未确定的存储类型");
    }
}

QString healthLabel(kb::DirectorySyncHealth health)
{
    switch (health) {
    case kb::DIRECTORY_SYNC_HEALTH_HEALTHY: return t("kb.directory_sync.health.healthy", "同步正常");
    case kb::DIRECTORY_SYNC_HEALTH_DEGRADED: return t("kb.directory_sync.health.degraded", "需要校验");
    case kb::DIRECTORY_SYNC_HEALTH_SUSPENDED: return t("kb.directory_sync.health.suspended", "已暂停");
    case kb::DIRECTORY_SYNC_HEALTH_UNAVAILABLE: return t("kb.directory_sync.health.unavailable", "暂不可用");
    case kb::DIRECTORY_SYNC_HEALTH_FAILED: return t("kb.directory_sync.health.failed", "同步失败");
    // A health that is unspecified or not listed reads as starting, not as healthy or failed.
    default: return t("kb.directory_sync.health.starting", "正在启动");
    }
}

// nullopt means there is no failure to report, and watchStatusText then adds no part. A reason not
// listed still gets the generic text, so an unfamiliar failure is not hidden.
std::optional<QString> failureLabel(kb::DirectorySyncFailureReason reason)
{
    switch (reason) {
    case kb::DIRECTORY_SYNC_FAILURE_REASON_UNSPECIFIED: return std::nullopt;
    case kb::DIRECTORY_SYNC_FAILURE_REASON_PATH_MISSING: return t("kb.directory_sync.failure.path_missing", "目录不可用");
    case kb::DIRECTORY_SYNC_FAILURE_REASON_PERMISSION_DENIED:
        return t("kb.directory_sync.failure.permission_denied", "没有目录访问权限");
    case kb::DIRECTORY_SYNC_FAILURE_REASON_MOUNT_DISCONNECTED:
        return t("kb.directory_sync.failure.disconnected", "目录连接已断开，未删除知识内容");
    case kb::DIRECTORY_SYNC_FAILURE_REASON_EVENT_OVERFLOW: return t("kb.directory_sync.failure.overflow", "变更较多，需要校验");
    case kb::DIRECTORY_SYNC_FAILURE_REASON_QUEUE_LIMIT_EXCEEDED:
        return t("kb.directory_sync.failure.queue_limit", "待处理变更已达上限");
    case kb::DIRECTORY_SYNC_FAILURE_REASON_PROVIDER_EVENTS_UNAVAILABLE:
        return t("kb.directory_sync.failure.provider_unavailable", "云服务变更通知暂不可用");
    default: return t("kb.directory_sync.failure.generic", "同步需要处理");
    }
}

// Formats a protobuf timestamp in local time, expecting nanos from 0 to 999,999,999. With nanos
// 123,456,789 the milliseconds are 123 and the microseconds 456, so the text ends in .123456 and
// the last 789 nanoseconds are dropped. With 123,000,000 it ends in .123.
QString watchTimeText(qint64 seconds, int nanos)
{
    const QDateTime local = QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC).addMSecs(nanos / 1'000'000).toLocalTime();
    QString text = local.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    // QDateTime holds whole milliseconds, so the microseconds are appended as text. The padding to
    // three digits keeps their place: 5 ms and 7 µs give .005007, not .0057.
    const int micros = (nanos / 1000) % 1000;
    if (micros != 0)
        text += QStringLiteral("%1").arg(micros, 3, 10, QLatin1Char('0'));
    return text;
}

// Mode, health and pending count are always there; times and a failure follow only when present. A
// healthy manual watch with 3 pending items and nothing else reads 手动校验 · 同步正常 · 待处理 3 项 with the
// built-in texts.
QString watchStatusText(const kb::KnowledgeDirectoryWatch& watch)
{
    QStringList parts{syncModeLabel(watch.sync_mode()), healthLabel(watch.health()),
        t("kb.directory_sync.pending_count", "待处理 {count} 项", {{QStringLiteral("count"), qint64(watch.pending_event_count())}})};
    // An unset timestamp reads as zero seconds, which would show as a time around the start of
    // 1970, hence the test.
    if (watch.has_last_event_at()) {
        parts.append(t("kb.directory_sync.last_event", "最近变更 {time}",
            {{QStringLiteral("time"), watchTimeText(watch.last_event_at().seconds(), watch.last_event_at().nanos())}}));
    }
    if (watch.has_last_successful_sync_at()) {
        parts.append(t("kb.directory_sync.last_sync", "最近同步 {time}",
            {{QStringLiteral("time"),
                watchTimeText(watch.last_successful_sync_at().seconds(), watch.last_successful_sync_at().nanos())}}));
    }
    if (std::optional<QString> failure = failureLabel(watch.failure_reason()))
        parts.append(*failure);
    return joinedParts(parts, QStringLiteral(" · "));
}

} // namespace tolvane
