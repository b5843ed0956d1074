#pragma once

// What choosing a user menu entry does. The dialog flows stop without feedback once `context`
// (the menu button) is gone; the space switch reports its outcome even after the menu closed.
//
//   UserMenuActions actions(scope, navigation, button);
//   actions.select(QStringLiteral("workspace:team"), listedSpaces);

#include "core/connection/system_info/system_info.h"
#include "features/shell/presentation/models/shell_navigation.h"

#include <QCoro/QCoroTask>
#include <QPointer>

namespace tolvane {

class ProviderContainer;

class UserMenuActions {
public:
    UserMenuActions(ProviderContainer& scope, ShellNavigation& navigation, QWidget* context);

    // `listedSpaces` is the list the menu was built from (for the label of a space).
    void select(const QString& value, const QList<WorkspaceItem>& listedSpaces);

    // The flows, each awaitable for tests.
    static QCoro::Task<void> switchAccount(ProviderContainer& scope, QPointer<QWidget> context);
    static QCoro::Task<void> manageProfiles(ProviderContainer& scope, QPointer<QWidget> context);
    static QCoro::Task<void> unbindDevice(ProviderContainer& scope, QPointer<QWidget> context);
    static QCoro::Task<void> deviceLogout(ProviderContainer& scope, QPointer<QWidget> context);
    static void openLogin(ProviderContainer& scope, QWidget* context);
    static void switchSpace(ProviderContainer& scope, const QString& spaceId,
                            const QList<WorkspaceItem>& listedSpaces);

private:
    ProviderContainer& scope_;
    ShellNavigation& navigation_;
    QPointer<QWidget> context_;
};

}  // namespace tolvane
