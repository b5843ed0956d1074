#include "features/auth/presentation/auth_dialogs.h"

#include "core/async/guarded_launch.h"
#include "features/auth/presentation/prompts/auth_login_dialog.h"
#include "features/auth/presentation/signout/device_logout_dialog.h"

namespace tolvane {

void AppAuthDialogs::showLoginDialog(QWidget* context, ProviderContainer& scope, bool announceSuccess,
                                     std::function<void()> onSuccess)
{
    launchGuarded(showAuthLoginDialog(context, scope, {std::move(onSuccess), announceSuccess}));
}

QCoro::Task<void> AppAuthDialogs::showDeviceLogoutDialog(QWidget* context, ProviderContainer& scope)
{
    auto dialog = tolvane::showDeviceLogoutDialog(context, scope);
    co_await std::move(dialog);
}

const Provider<std::shared_ptr<AuthDialogs>> authDialogsProvider{
    "authDialogsProvider", [](Ref&) -> std::shared_ptr<AuthDialogs> { return std::make_shared<AppAuthDialogs>(); }};

}  // namespace tolvane
