#pragma once

// The band of five capability tiles that choose the peer view: the LAN channel and the services
// the online peers offer, each with its node count.
//
//   overview->setInputs(config ? config->enabled : false, onlinePeers, LanPeerView::all);
//   connect(overview, &CapabilityOverview::viewChosen, page, &LanPeersPage::selectPeerView);

#include "features/lan_share/domain/lan_peer_info.h"

#include "core/theme/theme_data.h"
#include "core/widgets/cards/tappable_card.h"

#include <QWidget>

#include <functional>

namespace tolvane {

// One capability's tile: a button that filters the peers by it, from the mouse or the keyboard.
class CapabilityMetric : public TappableCard {
    Q_OBJECT
public:
    struct Content {
        QString glyph, title, value, detail;
        bool available = false;
        bool selected = false;
        std::function<QColor(const ThemeData&)> accent;
    };
    explicit CapabilityMetric(QWidget* parent = nullptr);
    void setContent(Content content);
    const Content& content() const { return content_; }
    QSize sizeHint() const override { return {190, 72}; }

signals:
    void tapped();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Content content_;
};

class CapabilityOverview : public QWidget {
    Q_OBJECT
public:
    explicit CapabilityOverview(QWidget* parent = nullptr);

    void setInputs(bool enabled, const QList<LanPeerInfo>& onlinePeers, LanPeerView selected);
    CapabilityMetric* tile(LanPeerView view) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

signals:
    void viewChosen(LanPeerView view);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void applyWidths();

    QList<CapabilityMetric*> tiles_;
};

int countPeersWithCapability(const QList<LanPeerInfo>& peers, LanServiceCapabilityType type);

} // namespace tolvane
