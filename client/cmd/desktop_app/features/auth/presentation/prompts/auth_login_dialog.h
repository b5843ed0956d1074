#pragma once

// The one sign-in dialog of the application: the login page in a modal dialog, never more than
// one open at a time, whoever asks (the auth-required listener, page or placeholder, the user menu).
//
//   co_await showAuthLoginDialog(this, scope, {.onSuccess = [] { reloadList(); }});
//   if (isAuthLoginDialogOpen()) return;   // somebody already asks the user to sign in

#include <QCoro/QCoroTask>

#include <functional>

class QWidget;

namespace tolvane {

class ProviderContainer;

struct AuthLoginDialogOptions {
    std::function<void()> onSuccess;
    // Off: the caller announces the sign-in itself.
    bool announceSuccess = true;
};

bool isAuthLoginDialogOpen();
// Ends when the dialog has closed, or at once (without calling onSuccess) when one is open.
QCoro::Task<void> showAuthLoginDialog(QWidget* context, ProviderContainer& scope, AuthLoginDialogOptions options = {});

}  // namespace tolvane
