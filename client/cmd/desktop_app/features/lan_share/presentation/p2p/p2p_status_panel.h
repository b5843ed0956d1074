#pragma once

// The shared-network card of the peer list: the node's state badge, peers, routing table, relay
// and traffic, a collapsed advanced-diagnostics section with one tile per DHT space, the active
// space's peer-to-peer switches and the relay endpoints. Nothing shows while the status loads or
// after a broken stream, nor for a node that is not running and has no spaces.
//
//   auto* p2p = new P2PStatusPanel(scope);

#include "features/lan_share/domain/p2p_status.h"

#include "core/state/subscription.h"

#include <QSet>
#include <QWidget>

#include <optional>

class QVBoxLayout;

namespace tolvane {

class P2PRelayEndpointsPanel;
class ProviderContainer;

// One space's operational state: a healthy or warning icon, title (with the space's name as a
// person reads it) and summary; expanded, the capability badges and the diagnostic lines.
class DhtSpaceTile : public QWidget {
    Q_OBJECT
public:
    DhtSpaceTile(const DHTSpaceOperationalStatus& space, const QString& spaceName, bool expanded,
        QWidget* parent = nullptr);

    bool expanded() const { return expanded_; }
    void setExpanded(bool expanded);

signals:
    void expandedChanged(bool expanded);

private:
    bool expanded_;
    QWidget* details_;
};

class P2PStatusPanel : public QWidget {
    Q_OBJECT
public:
    explicit P2PStatusPanel(ProviderContainer& scope, QWidget* parent = nullptr);
    ~P2PStatusPanel() override;

    bool isShowingContent() const { return content_ != nullptr; }
    bool advancedExpanded() const { return advancedExpanded_; }
    void setAdvancedExpanded(bool expanded);

signals:
    void contentChanged();

protected:
    void changeEvent(QEvent* event) override;

private:
    void render();
    QWidget* buildContent(const P2PStatus& status);

    ProviderContainer& scope_;
    QVBoxLayout* column_;
    QWidget* content_ = nullptr;
    P2PRelayEndpointsPanel* relays_;
    bool advancedExpanded_ = false;
    QSet<QString> expandedSpaces_;
    Subscription watchingStatus_;
    Subscription watchingSpaces_;
    Subscription watchingPolicy_;
    std::optional<QString> watchedSpace_;
};

} // namespace tolvane
