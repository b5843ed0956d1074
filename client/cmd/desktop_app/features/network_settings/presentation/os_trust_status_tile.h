#pragma once

// The account section's row on whether the operating system trusts the active space's CA. A tap
// opens the details, from which the user re-checks, exports the CA as PEM, or installs or removes
// it for the current user. The result of the last install or remove stays on the row for its
// space until a re-check. The row is built once; a new status is set in it in place, and the
// status pill shows while the row is at least the compact width wide.

#include "features/auth/data/os_trust_status_info.h"

#include "core/state/subscription.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <optional>
#include <vector>

class QLabel;

namespace tolvane {

class BusyFocusHold;
class ProviderContainer;
class SettingsTile;
class TintedBox;

class OsTrustStatusTile : public QWidget {
    Q_OBJECT
public:
    explicit OsTrustStatusTile(ProviderContainer& scope, QWidget* parent = nullptr);
    ~OsTrustStatusTile() override;

    // The status the row shows now, and whether it is still being read.
    OsTrustStatusInfo shownStatus(bool* loading = nullptr) const;
    QString busyAction() const { return busyAction_; }

    QCoro::Task<void> install(QString spaceId);
    QCoro::Task<void> remove(QString spaceId);
    QCoro::Task<void> exportCertificate(QString spaceId);
    void recheck();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void render();
    void paintStatusColour();
    void paintShield();
    void showPill();
    QCoro::Task<void> showDetails(QString spaceId, OsTrustStatusInfo status);
    QCoro::Task<void> runStatusAction(bool installing, QString spaceId, QString successMessage);
    QString spaceId() const;
    void inform(const QString& message);

    ProviderContainer& scope_;
    SettingsTile* row_ = nullptr;
    TintedBox* plate_ = nullptr;
    QLabel* shield_ = nullptr;
    QWidget* ring_ = nullptr;
    TintedBox* pill_ = nullptr;
    QLabel* pillText_ = nullptr;
    QWidget* chevron_ = nullptr;
    BusyFocusHold* focusHold_ = nullptr;
    OsTrustStatusKind shownKind_ = OsTrustStatusKind::unspecified;
    bool loading_ = false;
    QString busyAction_;
    std::optional<QString> lastActionSpaceId_;
    std::optional<OsTrustStatusInfo> lastActionStatus_;
    std::vector<Subscription> watching_;
};

} // namespace tolvane
