#pragma once

// The account dialogs the shell opens, behind one interface so that the shell's tests can count
// them: the one sign-in dialog and the device sign-out dialog.
//
//   scope.read(authDialogsProvider)->showLoginDialog(this, scope, false, [] { announce(); });

#include "core/state/provider.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>

class QWidget;

namespace tolvane {

class ProviderContainer;

class AuthDialogs {
public:
    virtual ~AuthDialogs() = default;
    // Opens the sign-in dialog unless one is open; `onSuccess` runs after a successful sign-in.
    // `announceSuccess` false leaves the announcement to the caller.
    virtual void showLoginDialog(QWidget* context, ProviderContainer& scope, bool announceSuccess,
                                 std::function<void()> onSuccess) = 0;
    // The device sign-out dialog, without the certificate option; ends when it closes.
    virtual QCoro::Task<void> showDeviceLogoutDialog(QWidget* context, ProviderContainer& scope) = 0;
};

class AppAuthDialogs : public AuthDialogs {
public:
    void showLoginDialog(QWidget* context, ProviderContainer& scope, bool announceSuccess,
                         std::function<void()> onSuccess) override;
    QCoro::Task<void> showDeviceLogoutDialog(QWidget* context, ProviderContainer& scope) override;
};

extern const Provider<std::shared_ptr<AuthDialogs>> authDialogsProvider;

}  // namespace tolvane
