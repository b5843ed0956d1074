#pragma once

// The space's two peer-to-peer switches (publishing into the DHT, remote access) on the P2P card,
// and the capability panel of the peer list's header with the space's six sharing switches.
// A switch shows the stored value: it changes once the policy has been read back after a save.
// A failed save shows its public message and reads the stored policy again.
//
//   auto* controls = new SpacePolicyControls(scope, spaceId, policy);
//   auto* capabilities = new SpaceCapabilityPolicyPanel(scope);

#include "features/lan_share/domain/p2p_policies.h"

#include "core/state/subscription.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <optional>

class QVBoxLayout;

namespace tolvane {

class ProviderContainer;

class SpacePolicyControls : public QWidget {
    Q_OBJECT
public:
    SpacePolicyControls(ProviderContainer& scope, const QString& spaceId, const P2PSpacePolicy& policy,
        QWidget* parent = nullptr);

    QCoro::Task<void> change(bool publishSwitch, bool value);

private:
    ProviderContainer& scope_;
    QString spaceId_;
    P2PSpacePolicy policy_;
};

// Columns of the capability switches for a width (unbounded counts as 640) and each item's width.
struct CapabilityGrid {
    int columns = 1;
    double itemWidth = 0;
};
CapabilityGrid capabilityGrid(double width);

class SpaceCapabilityPolicyPanel : public QWidget {
    Q_OBJECT
public:
    explicit SpaceCapabilityPolicyPanel(ProviderContainer& scope, QWidget* parent = nullptr);
    ~SpaceCapabilityPolicyPanel() override;

    QCoro::Task<void> savePolicy(SpaceCapability capability, bool value);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void render();
    // The capability items as wide as the grid of the panel's width gives them.
    void fitItems();
    double availableWidth() const;

    ProviderContainer& scope_;
    QVBoxLayout* body_;
    struct Item {
        QWidget* box;
        QLayout* line;
    };
    QList<Item> items_;
    Subscription watchingPolicy_;
    std::optional<QString> watchedSpace_;
};

} // namespace tolvane
