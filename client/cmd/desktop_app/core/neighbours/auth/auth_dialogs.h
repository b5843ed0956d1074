#pragma once

// The sign-in subsystem's dialogs that the shell opens. Until that subsystem is built the
// stand-in tells the user that account services are not available yet.

#include "core/state/provider.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>

class QWidget;

namespace tolvane {

class AuthDialogs {
public:
    virtual ~AuthDialogs() = default;
    // Opens the sign-in dialog unless one is open; `onSuccess` runs after a successful sign-in.
    // `announceSuccess` false leaves the announcement to the caller.
    virtual void showLoginDialog(QWidget* context, bool announceSuccess,
                                 std::function<void()> onSuccess) = 0;
    // The device sign-out dialog; ends when it closes.
    virtual QCoro::Task<void> showDeviceLogoutDialog(QWidget* context) = 0;
};

class StandInAuthDialogs : public AuthDialogs {
public:
    void showLoginDialog(QWidget* context, bool announceSuccess,
                         std::function<void()> onSuccess) override;
    QCoro::Task<void> showDeviceLogoutDialog(QWidget* context) override;
};

extern const Provider<std::shared_ptr<AuthDialogs>> authDialogsProvider;

}  // namespace tolvane
