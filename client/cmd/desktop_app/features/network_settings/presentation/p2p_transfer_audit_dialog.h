#pragma once

// The transfer audit of one space: the records this device keeps, narrowed by role, result,
// archived state and deletion requests, page by page; a record opens in the record editor and the
// list shows what the editor answers in its place.
//
//   co_await showP2PTransferAuditDialog(this, scope, spaceId);

#include <QCoro/QCoroTask>
#include <QString>

class QWidget;

namespace tolvane {

class ProviderContainer;

QCoro::Task<void> showP2PTransferAuditDialog(QWidget* parent, ProviderContainer& scope, QString spaceId);

} // namespace tolvane
