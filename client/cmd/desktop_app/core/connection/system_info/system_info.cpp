/*
 * Turns the node agent's system information messages into SystemInfo values and formats sizes and
 * space names for display. Both conversions fill the usage figures through one template; the full
 * response then adds plugin counts, ids and workspaces, which a usage-only message leaves at their
 * defaults. Names and formatted sizes are worked out on each call and not stored.
 */
#include "core/connection/system_info/system_info.h"

#include "core/i18n/tr.h"

#include <array>

namespace tolvane {

namespace {

// The usage figures both messages carry under the same names.
template <class Message>
void copyUsage(const Message& message, SystemInfo& info)
{
    info.cpuPercent = message.cpu_percent();
    info.memoryPercent = message.memory_percent();
    info.memoryUsed = message.memory_used_bytes();
    info.processMemory = message.process_memory_bytes();
    info.routineCount = message.routine_count();
}

} // namespace

QString formatSystemBytes(qint64 bytes)
{
    // Zero and negative counts both read "0 B", so the loop below sees positive values only.
    if (bytes < 1) {
        return QStringLiteral("0 B");
    }
    static const std::array<const char*, 4> units{"B", "KB", "MB", "GB"};
    double value = static_cast<double>(bytes);
    std::size_t step = 0;
    // Step 3 is the last unit, so larger values stay in GB: 5 * 1024^4 bytes give "5120.0 GB".
    // 1536 gives "1.5 KB" and 1023 stays "1023 B". Rounding comes after the unit is chosen, so
    // 1048575 reads "1024.0 KB".
    while (value >= 1024 && step < 3) {
        value /= 1024;
        ++step;
    }
    const QString number = step == 0 ? QString::number(bytes) : QString::number(value, 'f', 1);
    return number + QLatin1Char(' ') + QLatin1String(units[step]);
}

QString SystemInfo::memoryUsedFormatted() const
{
    return formatSystemBytes(memoryUsed);
}

QString SystemInfo::processMemoryFormatted() const
{
    return formatSystemBytes(processMemory);
}

QString spaceNameOf(const QList<WorkspaceItem>& spaces, const QString& spaceId)
{
    for (const WorkspaceItem& space : spaces) {
        if (space.spaceId == spaceId) {
            return space.name();
        }
    }
    // An id that is not in the list is still shown, as itself.
    return spaceId;
}

QString WorkspaceItem::name() const
{
    if (!label.isEmpty()) {
        return label;
    }
    return isDefault ? tr(QStringLiteral("user_menu.personal_space"), QStringLiteral("个人空间")) : spaceId;
}

SystemInfo SystemInfo::fromResponse(const brivanta::facade::system_info::SystemInfoResponse& response)
{
    SystemInfo info;
    copyUsage(response, info);
    info.pluginConnected = response.plugin_connected();
    info.pluginTotal = response.plugin_total();
    // An empty id keeps the default "public" from the struct. The profile id and runtime state
    // below are copied even when empty.
    if (!response.active_space_id().empty()) {
        info.activeSpaceId = QString::fromStdString(response.active_space_id());
    }
    info.activeProfileId = QString::fromStdString(response.active_profile_id());
    info.profileRuntimeState = QString::fromStdString(response.profile_runtime_state());
    for (const auto& space : response.workspaces()) {
        WorkspaceItem item;
        item.spaceId = QString::fromStdString(space.space_id());
        item.isDefault = space.is_default();
        // An unnamed space keeps its label empty: its name is chosen when shown (name()).
        item.label = QString::fromStdString(space.label());
        item.isExpired = space.is_expired();
        // Without this test a space with no end date would get the epoch, 1970, as its expiry;
        // notAfter stays unset instead.
        if (space.has_not_after()) {
            item.notAfter = QDateTime::fromSecsSinceEpoch(space.not_after().seconds(), Qt::UTC).toLocalTime();
        }
        info.workspaces.append(item);
    }
    return info;
}

SystemInfo SystemInfo::fromResourceUsage(const brivanta::facade::system_info::ResourceUsage& usage)
{
    // Workspaces, ids and plugin counts keep their defaults here, so putting this result in place
    // of a full sample would lose them.
    SystemInfo info;
    copyUsage(usage, info);
    return info;
}

} // namespace tolvane
