#pragma once

// The network card of the settings page: the one LAN configuration as rows (name, approval
// policy, transfer audit, channel, password, local shares, port, relay, shared capabilities, access
// rules, peers, network status). It keeps no state: it shows lanShareConfigProvider, the settings'
// share paths, the sign-in state and the active space, and every change goes through
// LanShareNotifier without waiting for it. Each shape of the card (loading, failed, the rows of a
// configuration) is built the first time it is shown; a change sets the rows' values, texts,
// enabled state and visibility in place.
//
//   auto* section = new NetworkSettingsSection(scope, [&router](const QString& l) { router.push(l); });

#include <QWidget>

#include "core/state/subscription.h"

#include <functional>
#include <map>
#include <utility>
#include <vector>

class QPushButton;

namespace tolvane {

class LanCapabilitiesCard;
class LanSecurityNoticeCard;
enum class LanSecurityNoticeLook;
class ProviderContainer;
class SettingsStatePart;
class SettingsSwitchRow;
class SettingsTile;
struct LanGlobalConfig;

class NetworkSettingsSection : public QWidget {
    Q_OBJECT
public:
    // `push` opens an app location (the LAN console's pages); without it those rows do nothing.
    explicit NetworkSettingsSection(ProviderContainer& scope, std::function<void(const QString&)> push = {},
        QWidget* parent = nullptr);
    ~NetworkSettingsSection() override;

    static constexpr int kSpacingBelow = 24;

private:
    void showState();
    QWidget* buildFailure();
    QWidget* buildRows();
    void showConfig(const LanGlobalConfig& config);
    void showNotice(const LanGlobalConfig& config);
    void flipChannel(bool on);
    void editPassword();
    void editName();
    void editPort();

    ProviderContainer& scope_;
    std::function<void(const QString&)> push_;
    SettingsStatePart* loading_ = nullptr;
    SettingsStatePart* failed_ = nullptr;
    SettingsStatePart* rows_ = nullptr;
    SettingsTile* failure_ = nullptr;

    // The rows of a configuration, once built.
    QWidget* notices_ = nullptr;
    std::map<LanSecurityNoticeLook, LanSecurityNoticeCard*> noticeCards_;
    LanCapabilitiesCard* capabilities_ = nullptr;
    SettingsTile* name_ = nullptr;
    SettingsTile* approval_ = nullptr;
    SettingsTile* audit_ = nullptr;
    // Their taps, offered while a space is active.
    std::function<void()> approvalTap_;
    std::function<void()> auditTap_;
    SettingsSwitchRow* channel_ = nullptr;
    SettingsTile* password_ = nullptr;
    QWidget* lockClosed_ = nullptr;
    QWidget* lockOpen_ = nullptr;
    QPushButton* passwordButton_ = nullptr;
    SettingsTile* shares_ = nullptr;
    SettingsTile* port_ = nullptr;
    SettingsSwitchRow* compute_ = nullptr;
    QWidget* paidDivider_ = nullptr;
    SettingsSwitchRow* paid_ = nullptr;
    SettingsSwitchRow* knowledge_ = nullptr;
    SettingsSwitchRow* assetSync_ = nullptr;
    // The four capability switches with their changes, offered while the channel is on.
    std::vector<std::pair<SettingsSwitchRow*, std::function<void(bool)>>> capabilityToggles_;
    QWidget* accessDivider_ = nullptr;
    SettingsTile* access_ = nullptr;
    QWidget* nodesDivider_ = nullptr;
    SettingsTile* nodes_ = nullptr;

    std::vector<Subscription> watching_;
};

} // namespace tolvane
