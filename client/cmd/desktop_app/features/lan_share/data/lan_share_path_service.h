#pragma once

// The local shares: list, create and stop sharing. Every failure is a public failure.
//
//   QList<SharePathEntry> shares = co_await service.listSharePaths();
//   co_await service.createSharePath(true, QStringLiteral("/home/me/a.pdf"), QStringLiteral("a.pdf"), QStringLiteral(".pdf"));

#include "features/lan_share/data/share_path_entry.h"

#include <QCoro/QCoroTask>
#include <QList>

namespace tolvane {

class LanSharePathService {
public:
    virtual ~LanSharePathService() = default;
    // Shares without a local path are left out; reply order is kept.
    virtual QCoro::Task<QList<SharePathEntry>> listSharePaths() const = 0;
    virtual QCoro::Task<void> createSharePath(bool isFile, QString localPath, QString name, QString suffix) const = 0;
    virtual QCoro::Task<void> deleteSharePath(QString shareId) const = 0;
};

} // namespace tolvane
