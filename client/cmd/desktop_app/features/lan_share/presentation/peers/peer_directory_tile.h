#pragma once

// One row of the peer directory: status avatar, name with address and badges, the detail line,
// and the browse, information and more-actions buttons (only the menu when compact). Built once for
// its peer and set to the peer's later records, and to another view or width, where it stands.
//
//   auto* tile = new PeerDirectoryTile({.item = item, .subtitle = detail, .showSpaceState = true,
//                                       .primary = LanPeerPrimaryAction::browse, .compact = false});
//   connect(tile, &PeerDirectoryTile::menuChosen, page, [](const QString& value) { ... });
//   tile->show(shownAs);                 // the same peer's later record

#include "features/lan_share/domain/lan_peer_info.h"
#include "features/lan_share/presentation/peers/lan_peer_texts.h"

#include <QWidget>

class QMenu;
class QToolButton;

namespace tolvane {

enum class LanPeerPrimaryAction { browse, info };

// The entries of a peer's more-actions menu: "nickname", "access_control", and "browse" when
// browsing is offered and the peer is online.
QStringList peerMenuValues(const LanPeerInfo& peer, bool showBrowse);

class PeerDirectoryTile : public QWidget {
    Q_OBJECT
public:
    // What the row shows of its peer.
    struct Shown {
        LanPeerListItem item;
        QString subtitle;  // the services the peer offers; none: its address
        bool showSpaceState = false;
        LanPeerPrimaryAction primary = LanPeerPrimaryAction::info;
        bool compact = false;
    };

    explicit PeerDirectoryTile(Shown shown, QWidget* parent = nullptr);

    // The same peer as listed now, in the list's view and width.
    void show(const Shown& shown);
    using QWidget::show;
    const LanPeerInfo& peer() const { return shown_.item.peer; }
    QString detailLine() const { return detail_; }
    QToolButton* browseButton() const { return browse_; }
    QToolButton* moreButton() const { return more_; }

signals:
    // The row took another record, view or width, or words of another language: its parts set what changed.
    void shownChanged();
    void browseRequested();
    void infoRequested();
    void menuChosen(const QString& value);

protected:
    void changeEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* statusAvatar();
    QWidget* badges();
    QWidget* actions();
    void fillMenu();

    Shown shown_;
    LanPeerTexts texts_;
    QString detail_;
    QMenu* menu_ = nullptr;
    QToolButton* browse_ = nullptr;
    QToolButton* more_ = nullptr;
};

} // namespace tolvane
