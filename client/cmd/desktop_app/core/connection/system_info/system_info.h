#pragma once

#include "brivanta/facade/system_info/system_info.pb.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace tolvane {

// One space of the signed-in profile as the node agent reports it.
struct WorkspaceItem {
    QString spaceId;
    QString label;  // as the node agent sends it: empty until the user names the space
    bool isDefault = false;
    bool isExpired = false;
    std::optional<QDateTime> notAfter;  // local time, whole seconds

    // How a person reads the space: its label; unnamed, the own default space by its name in the
    // language in force (looked up on each call, so a language switch reaches it), another by its id.
    QString name() const;

    bool operator==(const WorkspaceItem&) const = default;
};

// How a person reads a space id: the name of the listed space with that id, else the id itself.
QString spaceNameOf(const QList<WorkspaceItem>& spaces, const QString& spaceId);

// One system information sample.
struct SystemInfo {
    double cpuPercent = 0;
    double memoryPercent = 0;
    qint64 memoryUsed = 0;
    qint64 processMemory = 0;
    int routineCount = 0;
    int pluginConnected = 0;
    int pluginTotal = 0;
    QList<WorkspaceItem> workspaces;
    QString activeSpaceId = QStringLiteral("public");
    QString activeProfileId;
    QString profileRuntimeState;

    QString memoryUsedFormatted() const;
    QString processMemoryFormatted() const;

    static SystemInfo fromResponse(const brivanta::facade::system_info::SystemInfoResponse& response);
    static SystemInfo fromResourceUsage(const brivanta::facade::system_info::ResourceUsage& usage);

    bool operator==(const SystemInfo&) const = default;
};

// The diagnostic bundle after its integrity check.
struct DiagnosticBundle {
    QByteArray bytes;
    QDateTime generatedAt;  // UTC
};

// "0 B" below 1; B, KB, MB, GB by 1024 with no decimals for bytes and one decimal otherwise.
QString formatSystemBytes(qint64 bytes);

} // namespace tolvane
