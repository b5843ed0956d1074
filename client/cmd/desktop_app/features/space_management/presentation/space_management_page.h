#pragma once

// The page of "/settings/spaces": the account's two quotas, its spaces with the actions the
// user's role allows, and its bound machines. It holds no state: it shows spaceOverviewProvider
// and makes every change through SpaceOverviewNotifier or the space-management service.
//
//   auto* page = new SpaceManagementPage(scope, [router](const QString& to) { router->go(to); });

#include "core/state/subscription.h"
#include "core/settings_rows/settings_sub_page.h"

#include "brivanta/facade/space_management/space_management.pb.h"

#include <QCoro/QCoroTask>

#include <functional>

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

private:
    void render();
    QWidget* overviewBody(const brivanta::facade::space_management::GetOverviewResponse& overview);
    void spaceAction(const brivanta::facade::space_management::SpaceSummary& space, const QString& entry);
    QCoro::Task<void> renameSpace(brivanta::facade::space_management::SpaceSummary space);
    QCoro::Task<void> leaveSpace(brivanta::facade::space_management::SpaceSummary space);
    QCoro::Task<void> deleteSpace(brivanta::facade::space_management::SpaceSummary space);
    QCoro::Task<void> unbindNode(brivanta::facade::space_management::LoginNode node);
    // Success notice, or the failure's cleaned text.
    QCoro::Task<void> run(QCoro::Task<void> action);

    ProviderContainer& scope_;
    Go go_;
    Subscription overviewSubscription_;
};

}  // namespace tolvane
