#pragma once

// The paired remote-control devices with their presence and last contact, revocation after a
// confirmation and, when opened for a run, the pairing of a new device. A pairing that failed
// keeps its draft, so the next attempt sends the same request id and code; after a success the
// next pairing is new. Nothing is kept once the page closes.
//
//   co_await RemoteControlSettingsPage::show(window, container, RemotePairingScope{project, thread, run});
//   co_await RemoteControlSettingsPage::show(window, container, std::nullopt);   // devices only

#include "features/remote_control/remote_pairing_scope.h"

#include "features/chat/operations/remote_control_gateway.h"

#include "core/state/provider_container.h"
#include "core/widgets/dialogs/responsive_dialog.h"
#include "core/widgets/layout/keyed_widgets.h"
#include "features/remote_control/remote_device_card.h"

#include <QCoro/QCoroTask>
#include <QPointer>

#include <optional>
#include <set>
#include <variant>
#include <vector>

class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace tolvane {

class PairingCard;

class RemoteControlSettingsPage : public ResponsiveDialog {
    Q_OBJECT
public:
    static constexpr double kHeightFactor = 0.7;
    static constexpr int kMaxWidth = 840;

    struct Loading {};
    struct Ready {
        std::vector<llm::RemoteDevice> devices;
    };
    struct Failed {
        QString message;
    };
    using DeviceLoadState = std::variant<Loading, Ready, Failed>;

    RemoteControlSettingsPage(QWidget* parent, ProviderContainer& container, std::optional<RemotePairingScope> scope);

    static QCoro::Task<void> show(QWidget* parent, ProviderContainer& container, std::optional<RemotePairingScope> scope);

    const DeviceLoadState& devices() const { return devices_; }
    const std::optional<RemotePairingDraft>& pendingDraft() const { return pendingDraft_; }
    bool isCreating() const { return creating_; }

    void loadDevices();
    void createPairing();
    void revoke(const llm::RemoteDevice& device);

signals:
    // The devices, the pairing or a revocation changed: the parts set themselves.
    void stateChanged();

private:
    struct Parts {
        ResponsiveDialogSettings frame;
        QToolButton* refresh;
        QVBoxLayout* pairingSlot;
        QVBoxLayout* deviceSlot;
        QPushButton* close;
    };
    static Parts buildParts(QWidget* parent);
    RemoteControlSettingsPage(QWidget* parent, ProviderContainer& container, std::optional<RemotePairingScope> scope,
        Parts parts);

    using Self = QPointer<RemoteControlSettingsPage>;
    static QCoro::Task<void> runLoad(Self self);
    static QCoro::Task<void> runCreate(Self self);
    static QCoro::Task<void> runRevoke(Self self, llm::RemoteDevice device);
    static QCoro::Task<void> runCopy(Self self, QString value);
    void build();
    RemoteDeviceCard* makeDeviceRow(const llm::RemoteDevice& device);
    // Sets the pairing card and the device rows to the state, each row kept by its device.
    void render();

    ProviderContainer& container_;
    RemoteControlGateway* gateway_;
    const std::optional<RemotePairingScope> scope_;
    Parts parts_;
    DeviceLoadState devices_ = Loading{};
    std::optional<llm::RemotePairingChallenge> challenge_;
    std::optional<RemotePairingDraft> pendingDraft_;
    bool creating_ = false;
    std::set<std::string> revoking_;
    PairingCard* pairing_ = nullptr;
    KeyedWidgets<llm::RemoteDevice, RemoteDeviceCard> devicesShown_;
    QVBoxLayout* deviceRows_ = nullptr;
};

} // namespace tolvane
