#pragma once

// The relay endpoints at the foot of the P2P card: each relay's source, state and multiaddress
// with a switch and a delete button, and an add button that asks for a multiaddress. The list is
// read again after every change; a failed switch or delete shows its public message and reads it
// again too, so the switch always shows what the node agent stored.
//
//   auto* relays = new P2PRelayEndpointsPanel(scope);

#include "features/lan_share/domain/p2p_policies.h"

#include "core/state/subscription.h"

#include <QCoro/QCoroTask>
#include <QWidget>

class QVBoxLayout;

namespace tolvane {

class WidthForm;

class ProviderContainer;

class P2PRelayEndpointsPanel : public QWidget {
    Q_OBJECT
public:
    explicit P2PRelayEndpointsPanel(ProviderContainer& scope, QWidget* parent = nullptr);
    ~P2PRelayEndpointsPanel() override;

    QCoro::Task<void> setEnabled(QString id, bool enabled);
    QCoro::Task<void> deleteEndpoint(P2PEndpoint endpoint);
    QCoro::Task<void> showAddRelayDialog();

private:
    void render();
    QWidget* buildTile(const P2PEndpoint& endpoint);

    ProviderContainer& scope_;
    QVBoxLayout* body_;
    // Compact below 600; each tile takes it in place.
    WidthForm* form_;
    Subscription watching_;
};

// The endpoint the add dialog sends for a typed address: a local relay, enabled, priority and
// weight 100, the address trimmed; none for an address of blanks.
std::optional<P2PEndpoint> newRelayEndpoint(const QString& typed);

} // namespace tolvane
