#pragma once

// The account section's row on whether the operating system trusts the active space's CA. A tap
// opens the details, from which the user re-checks, exports the CA as PEM, or installs or removes
// it for the current user. The result of the last install or remove stays on the row for its
// space until a re-check.

#include "features/auth/data/os_trust_status_info.h"

#include "core/state/subscription.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <optional>
#include <vector>

class QVBoxLayout;

namespace tolvane {

class ProviderContainer;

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

private:
    void render();
    QCoro::Task<void> showDetails(QString spaceId, OsTrustStatusInfo status);
    QCoro::Task<void> runStatusAction(bool installing, QString spaceId, QString successMessage);
    QString spaceId() const;
    void inform(const QString& message);

    ProviderContainer& scope_;
    QVBoxLayout* column_ = nullptr;
    QString busyAction_;
    std::optional<QString> lastActionSpaceId_;
    std::optional<OsTrustStatusInfo> lastActionStatus_;
    std::vector<Subscription> watching_;
};

} // namespace tolvane
