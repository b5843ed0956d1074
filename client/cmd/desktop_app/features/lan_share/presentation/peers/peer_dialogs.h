#pragma once

// What the peers page shows for one peer: the context menu, the information dialog and the
// nickname dialog.
//
//   std::optional<QString> key = co_await showPeerContextMenu(this, peer, QCursor::pos());
//   showPeerInfoDialog(this, peer);
//   std::optional<QString> nickname = co_await askPeerNickname(this, peer);   // "" clears it

#include "features/lan_share/domain/lan_peer_info.h"

#include <QCoro/QCoroTask>
#include <QPoint>

#include <optional>

class QWidget;

namespace tolvane {

// "nickname", "access_control", "browse" (online peers only), "info".
QStringList peerContextMenuKeys(const LanPeerInfo& peer);
QCoro::Task<std::optional<QString>> showPeerContextMenu(QWidget* parent, LanPeerInfo peer, QPoint globalPosition);

void showPeerInfoDialog(QWidget* parent, const LanPeerInfo& peer);
// The rows the information dialog shows, label and value, in order.
QList<QPair<QString, QString>> peerInfoRows(const LanPeerInfo& peer);

QCoro::Task<std::optional<QString>> askPeerNickname(QWidget* parent, LanPeerInfo peer);

} // namespace tolvane
