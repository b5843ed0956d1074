#pragma once

// The share-path service over the node agent's LANShareConfigService, 10 s per call; one
// process-wide instance on the connector's channel.
//
//   co_await LanSharePathGrpcService::instance().deleteSharePath(shareId);

#include "features/lan_share/data/lan_share_grpc_service.h"
#include "features/lan_share/data/lan_share_path_service.h"

#include <chrono>

namespace tolvane {

class LanSharePathGrpcService : public LanShareGrpcService, public LanSharePathService {
public:
    static LanSharePathGrpcService& instance();
    using LanShareGrpcService::LanShareGrpcService;

    static constexpr std::chrono::seconds kTimeout{10};

    QCoro::Task<QList<SharePathEntry>> listSharePaths() const override;
    QCoro::Task<void> createSharePath(bool isFile, QString localPath, QString name, QString suffix) const override;
    QCoro::Task<void> deleteSharePath(QString shareId) const override;

protected:
    QString serviceName() const override { return QStringLiteral("LanSharePathGrpcService"); }
    const TaggedLogger& logger() const override;

private:
    template <class Response>
    void requireAccepted(const Response& response) const;
};

} // namespace tolvane
