#pragma once

// The network card of the settings page: the one LAN configuration as rows (name, approval
// policy, transfer audit, channel, password, local shares, port, relay, shared capabilities, access
// rules, peers, network status). It keeps no state: it redraws from lanShareConfigProvider, the
// settings' share paths, the sign-in state and the active space, and every change goes through
// LanShareNotifier without waiting for it.
//
//   auto* section = new NetworkSettingsSection(scope, [&router](const QString& l) { router.push(l); });

#include <QWidget>

#include "core/state/subscription.h"

#include <functional>
#include <vector>

class QVBoxLayout;

namespace tolvane {

class ProviderContainer;

class NetworkSettingsSection : public QWidget {
    Q_OBJECT
public:
    // `push` opens an app location (the LAN console's pages); without it those rows do nothing.
    explicit NetworkSettingsSection(ProviderContainer& scope, std::function<void(const QString&)> push = {},
        QWidget* parent = nullptr);
    ~NetworkSettingsSection() override;

    static constexpr int kSpacingBelow = 24;

private:
    void rebuild();
    QList<QWidget*> dataRows();
    void flipChannel(bool on);
    void editPassword();

    ProviderContainer& scope_;
    std::function<void(const QString&)> push_;
    QVBoxLayout* card_ = nullptr;
    std::vector<Subscription> watching_;
};

} // namespace tolvane
