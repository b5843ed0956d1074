#pragma once

// One entry of a peer's shared folder, and the key of one cached listing.
//
//   RemoteEntry entry = RemoteEntry::fromPb(metadata);
//   entry.formattedSize();   // "" for a folder, else "1.5 KB", "1.00 GB"
//   entry.shareId();         // the share a top-level entry opens, "" inside a share

#include "brivanta/facade/lan_share/lan_remote_browser.pb.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>
#include <tuple>

namespace tolvane {

struct RemoteEntry {
    bool isDirectory = false;
    QString name;
    QString path;
    qint64 sizeBytes = 0;
    std::optional<QDateTime> modifiedAt;  // UTC
    QMap<QString, QString> metadata;

    static RemoteEntry fromPb(const brivanta::facade::lan_share::ShareEntryMetadata& message);

    QString shareId() const;
    QString formattedSize() const;

    friend bool operator==(const RemoteEntry&, const RemoteEntry&) = default;
};

struct RemoteDirectoryResult {
    QList<RemoteEntry> entries;

    friend bool operator==(const RemoteDirectoryResult&, const RemoteDirectoryResult&) = default;
};

// Listings are cached by peer, share and path; a peer that changes its name keeps its listing.
struct BrowseParams {
    QString peerId;
    QString displayName;
    QString shareId;
    QString path;

    friend bool operator==(const BrowseParams& a, const BrowseParams& b)
    {
        return a.peerId == b.peerId && a.shareId == b.shareId && a.path == b.path;
    }
    friend bool operator<(const BrowseParams& a, const BrowseParams& b)
    {
        return std::tie(a.peerId, a.shareId, a.path) < std::tie(b.peerId, b.shareId, b.path);
    }
};

} // namespace tolvane
