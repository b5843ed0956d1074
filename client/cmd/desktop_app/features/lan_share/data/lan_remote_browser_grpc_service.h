#pragma once

// One folder of another peer's share (an empty share and path list the peer's shares). One call
// answers the first 200 entries; later pages are not followed.
//
//   RemoteDirectoryResult folder = co_await LanRemoteBrowserGrpcService::instance().listDirectory(
//       peer.peerId, peer.displayNameWithAddress(), entry.path, shareId);

#include "features/lan_share/data/lan_share_grpc_service.h"
#include "features/lan_share/domain/remote_entry.h"

#include <chrono>

namespace tolvane {

class LanRemoteBrowserGrpcService : public LanShareGrpcService {
public:
    static LanRemoteBrowserGrpcService& instance();
    using LanShareGrpcService::LanShareGrpcService;

    static constexpr std::chrono::seconds kTimeout{15};
    static constexpr int kPageSize = 200;

    virtual QCoro::Task<RemoteDirectoryResult> listDirectory(QString peerId, QString displayName, QString path,
        QString shareId) const;

protected:
    QString serviceName() const override { return QStringLiteral("LanRemoteBrowserGrpcService"); }
    const TaggedLogger& logger() const override;
};

} // namespace tolvane
