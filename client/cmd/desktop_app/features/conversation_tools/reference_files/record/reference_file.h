#pragma once

// The client's record of a file that a cited chunk came from: a file of a local knowledge base, of
// a LAN peer's knowledge base, of a folder a LAN peer shares, or of a remote knowledge base reached
// by route ids. Only a record with exactly one complete, consistent source is usable.
//
//   const auto file = ReferenceFile::fromProto(chunk.file());
//   if (file.isLAN()) startLanDownload(file);

#include "brivanta/facade/llm/chat.pb.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace tolvane {

struct ReferenceFile {
    using LANIdentity = brivanta::facade::llm::LANReferenceFileIdentity;
    using LANSharedIdentity = brivanta::facade::llm::LANSharedReferenceFileIdentity;
    using KnowledgeBaseRouteId = brivanta::client::node_agent::p2p::KnowledgeBaseRouteId;
    using FileContentRouteId = brivanta::client::node_agent::p2p::FileContentRouteId;

    std::optional<LANIdentity> lan;
    std::optional<LANSharedIdentity> lanShared;
    QString spaceId;
    QString knowledgeBaseId;
    QString fileId;
    QByteArray fileSha256;
    std::int64_t sizeBytes = 0;
    std::optional<KnowledgeBaseRouteId> knowledgeBaseRouteId;
    std::optional<FileContentRouteId> fileContentRouteId;
    QString fileName;
    QStringList providerPeerIds;

    static ReferenceFile fromProto(const brivanta::facade::llm::ReferenceFile& file);

    bool isLocal() const;
    bool isLAN() const;
    bool isLANShared() const;
    bool isRemote() const;

private:
    bool hasOtherSource() const;
};

} // namespace tolvane
