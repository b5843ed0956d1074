#pragma once

// The one way screens start a LAN download job; answers the new job's id.
//
//   QString jobId = co_await ref.read(lanDownloadActionsProvider).startDownload(folder, peerId,
//       peer.displayNameWithAddress(), entry.isDirectory, entry.path, shareId);

#include "features/lan_share/data/lan_transfer_grpc_service.h"

namespace tolvane {

class LanDownloadActions {
public:
    explicit LanDownloadActions(const LanTransferGrpcService* service = &LanTransferGrpcService::instance())
        : service_(service)
    {
    }

    QCoro::Task<QString> startDownload(QString outputDir, QString peerId, QString displayName, bool isDirectory,
        QString path, QString shareId) const;

private:
    const LanTransferGrpcService* service_;
};

} // namespace tolvane
