#pragma once

// The relay and NAT row of the network section: fetched once when first shown and again on its
// refresh button; expanded it lists the NAT type, relay, reachability, UPnP, addresses, peer
// counts and, when they apply, tips for better connectivity. Read only. One row shows the check
// under way, a failure or the status; the details are built the first time they are opened, and a
// new status is set in both in place.

#include "features/lan_share/domain/network_status_info.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <map>
#include <optional>

class QLabel;
class QToolButton;
class QVBoxLayout;

namespace tolvane {

class BusyFocusHold;
class ProviderContainer;
class SettingsStatePart;
class SettingsTile;
class TintedBox;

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
    void paintGlyph();
    QWidget* buildDetails();
    void showDetails();
    void showTips();

    ProviderContainer& scope_;
    std::optional<NetworkStatusInfo> status_;
    bool loading_ = false;
    bool fetched_ = false;
    bool expanded_ = false;
    std::optional<QString> failure_;

    SettingsTile* row_ = nullptr;
    QWidget* ring_ = nullptr;
    QLabel* glyph_ = nullptr;
    QWidget* ends_ = nullptr;
    TintedBox* dot_ = nullptr;
    QToolButton* expander_ = nullptr;
    BusyFocusHold* focusHold_ = nullptr;
    SettingsStatePart* details_ = nullptr;
    // The details' values, once built.
    QLabel* natType_ = nullptr;
    QLabel* relay_ = nullptr;
    QLabel* reachability_ = nullptr;
    QLabel* upnp_ = nullptr;
    QWidget* listenRow_ = nullptr;
    QLabel* listen_ = nullptr;
    QWidget* observedRow_ = nullptr;
    QLabel* observed_ = nullptr;
    QLabel* p2pPeers_ = nullptr;
    QLabel* lanPeers_ = nullptr;
    QWidget* adviceDivider_ = nullptr;
    QWidget* advice_ = nullptr;
    QVBoxLayout* tipColumn_ = nullptr;
    // The tips by their glyph, each line built the first time its tip applies.
    struct TipLine {
        QWidget* line = nullptr;
        QLabel* title = nullptr;
        QLabel* description = nullptr;
    };
    std::map<QString, TipLine> tips_;
};

} // namespace tolvane
