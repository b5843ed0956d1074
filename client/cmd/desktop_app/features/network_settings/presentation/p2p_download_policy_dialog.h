#pragma once

// The download approval policy dialog of one space: the approval mode, the trusted-source rules of
// automatic approval, the region-pair rules and the manual review of unknown locations. Saving
// replaces the space's policy against the revision loaded when the dialog opened; a tap beside the
// dialog does not close it.
//
//   co_await showP2PDownloadPolicyDialog(this, scope, spaceId);

#include <QCoro/QCoroTask>
#include <QString>

class QWidget;

namespace tolvane {

class ProviderContainer;

QCoro::Task<void> showP2PDownloadPolicyDialog(QWidget* parent, ProviderContainer& scope, QString spaceId);

} // namespace tolvane
