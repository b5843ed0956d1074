#include "features/lan_share/domain/remote_entry.h"

#include "core/labels/format_utils.h"
#include "core/services/wire_timestamp.h"

namespace tolvane {

namespace ls = brivanta::facade::lan_share;

RemoteEntry RemoteEntry::fromPb(const ls::ShareEntryMetadata& message)
{
    RemoteEntry entry;
    entry.isDirectory = message.type() == ls::SHARE_ENTRY_TYPE_DIRECTORY;
    entry.name = QString::fromStdString(message.name());
    entry.path = QString::fromStdString(message.remote_path());
    entry.sizeBytes = message.size_bytes();
    if (message.has_modified_at()) {
        const auto& stamp = message.modified_at();
        entry.modifiedAt = wireTimestampUtc(stamp);
    }
    for (const auto& [key, value] : message.metadata())
        entry.metadata.insert(QString::fromStdString(key), QString::fromStdString(value));
    return entry;
}

QString RemoteEntry::shareId() const
{
    return metadata.value(QStringLiteral("share_id"));
}

QString RemoteEntry::formattedSize() const
{
    return isDirectory ? QString() : formatBytes(sizeBytes);
}

} // namespace tolvane
