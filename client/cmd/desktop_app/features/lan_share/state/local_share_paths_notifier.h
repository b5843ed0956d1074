#pragma once

// The local shares as the page shows them. Adding and removing answer the failure's public
// message (none on success) and replace the list only after a successful reload; they never
// show loading, and the last write wins.
//
//   LocalSharePathsNotifier& shares = ref.read(localSharePathsProvider);
//   std::optional<QString> failed = co_await shares.addPath(name, path, true, QStringLiteral(".pdf"));

#include "features/lan_share/data/lan_share_path_service.h"

#include "core/state/async_value_notifier.h"

#include <QCoro/QCoroTask>

#include <optional>

namespace tolvane {

using SharedPathInfo = SharePathEntry;

class LocalSharePathsNotifier final : public AsyncValueNotifier<QList<SharedPathInfo>> {
public:
    explicit LocalSharePathsNotifier(const LanSharePathService* service);

    void refresh();
    QCoro::Task<std::optional<QString>> addPath(QString name, QString localPath, bool isFile, QString suffix = QString());
    QCoro::Task<std::optional<QString>> removePath(QString shareId);

    // The name of a picked path: its last part after "/" and then after "\".
    static QString nameOfPath(const QString& path);
    // From the name's last "." on, dot included; "" without one.
    static QString suffixOfName(const QString& name);

private:
    const LanSharePathService* service_;
};

} // namespace tolvane
