#pragma once

// One row of the peer directory: status avatar, name with address and badges, the detail line,
// and the browse, information and more-actions buttons (only the menu when compact).
//
//   auto* tile = new PeerDirectoryTile(item, texts, detail, showSpaceState, LanPeerPrimaryAction::browse);
//   connect(tile, &PeerDirectoryTile::menuChosen, page, [](const QString& value) { ... });

#include "features/lan_share/domain/lan_peer_info.h"
#include "features/lan_share/presentation/peers/lan_peer_texts.h"

#include <QWidget>

class QToolButton;

namespace tolvane {

enum class LanPeerPrimaryAction { browse, info };

// The entries of a peer's more-actions menu: "nickname", "access_control", and "browse" when
// browsing is offered and the peer is online.
QStringList peerMenuValues(const LanPeerInfo& peer, bool showBrowse);

class PeerDirectoryTile : public QWidget {
    Q_OBJECT
public:
    PeerDirectoryTile(const LanPeerListItem& item, const LanPeerTexts& texts, const QString& subtitle,
        bool showSpaceState, LanPeerPrimaryAction primary, bool compact, QWidget* parent = nullptr);

    const LanPeerInfo& peer() const { return item_.peer; }
    QString detailLine() const { return detail_; }
    QToolButton* browseButton() const { return browse_; }
    QToolButton* moreButton() const { return more_; }

signals:
    void browseRequested();
    void infoRequested();
    void menuChosen(const QString& value);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    LanPeerListItem item_;
    LanPeerPrimaryAction primary_;
    QString detail_;
    QToolButton* browse_ = nullptr;
    QToolButton* more_ = nullptr;
};

} // namespace tolvane
