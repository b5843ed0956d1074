#pragma once

// The relay and NAT row of the network section: fetched once when first shown and again on its
// refresh button; expanded it lists the NAT type, relay, reachability, UPnP, addresses, peer
// counts and, when they apply, tips for better connectivity. Read only.

#include "features/lan_share/domain/network_status_info.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <optional>

class QVBoxLayout;

namespace tolvane {

class ProviderContainer;

class RelayStatusTile : public QWidget {
    Q_OBJECT
public:
    explicit RelayStatusTile(ProviderContainer& scope, QWidget* parent = nullptr);

    static constexpr int kMaxAddresses = 3;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QCoro::Task<void> fetchStatus();
    void render();
    QWidget* details() const;

    ProviderContainer& scope_;
    QVBoxLayout* column_ = nullptr;
    std::optional<NetworkStatusInfo> status_;
    bool loading_ = false;
    bool fetched_ = false;
    bool expanded_ = false;
    std::optional<QString> failure_;
};

} // namespace tolvane
