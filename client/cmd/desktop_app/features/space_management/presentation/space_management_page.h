#pragma once

// The page of "/settings/spaces": the account's two quotas, its spaces with the actions the
// user's role allows, and its bound machines. It holds no state: it shows spaceOverviewProvider
// and makes every change through SpaceOverviewNotifier or the space-management service.
//
//   auto* page = new SpaceManagementPage(scope, [router](const QString& to) { router->go(to); });

#include "core/state/subscription.h"
#include "core/widgets/layout/keyed_widgets.h"
#include "core/settings_rows/settings_sub_page.h"

#include "brivanta/facade/space_management/space_management.pb.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace tolvane {

class ProviderContainer;

class SpaceManagementPage : public SettingsSubPage {
    Q_OBJECT
public:
    using Go = std::function<void(const QString& location)>;

    SpaceManagementPage(ProviderContainer& scope, Go go, QWidget* parent = nullptr);

    QCoro::Task<void> createSpace();
    QCoro::Task<void> acceptInvite();
    QCoro::Task<void> createInvite(QString spaceId);

signals:
    // The overview was shown again: the cards read the shown one.
    void updated();

private:
    void render();
    void addView(QWidget* view);
    QWidget* overviewBody();
    // The shown overview's space or machine of that id (one with the id alone once it is gone).
    brivanta::facade::space_management::SpaceSummary spaceById(const QString& id) const;
    brivanta::facade::space_management::LoginNode nodeById(const QString& id) const;
    void spaceAction(const brivanta::facade::space_management::SpaceSummary& space, const QString& entry);
    QCoro::Task<void> renameSpace(brivanta::facade::space_management::SpaceSummary space);
    QCoro::Task<void> leaveSpace(brivanta::facade::space_management::SpaceSummary space);
    QCoro::Task<void> deleteSpace(brivanta::facade::space_management::SpaceSummary space);
    QCoro::Task<void> unbindNode(brivanta::facade::space_management::LoginNode node);
    // Success notice, or the failure's cleaned text.
    QCoro::Task<void> run(QCoro::Task<void> action);

    ProviderContainer& scope_;
    Go go_;
    brivanta::facade::space_management::GetOverviewResponse shown_;
    QWidget* loading_ = nullptr;
    QWidget* failure_ = nullptr;
    QLabel* failureText_ = nullptr;
    QPushButton* retry_ = nullptr;
    QWidget* overview_ = nullptr;
    bool viewsEnd_ = false;
    QVBoxLayout* spaceColumn_ = nullptr;
    QVBoxLayout* machineColumn_ = nullptr;
    std::unique_ptr<KeyedWidgets<brivanta::facade::space_management::SpaceSummary>> spaces_;  // by id, role and kind
    std::unique_ptr<KeyedWidgets<brivanta::facade::space_management::LoginNode>> machines_;  // by id and state
    Subscription overviewSubscription_;
};

}  // namespace tolvane
