/*
 * Answers both account dialogs with the same information box, whose title and text are looked up
 * again at each call.
 */
#include "core/neighbours/auth/auth_dialogs.h"

#include "core/i18n/tr.h"
#include "core/widgets/dialogs/app_dialog.h"

namespace tolvane {

namespace {
QString unavailableTitle()
{
    return tolvane::tr(QStringLiteral("auth.service_unavailable.title"), QStringLiteral("账号服务"));
}
QString unavailableMessage()
{
    return tolvane::tr(QStringLiteral("auth.service_unavailable.message"),
                       QStringLiteral("此版本暂不提供账号服务。"));
}
}  // namespace

// The success callback is left unnamed and never runs, so callers must not count on it to continue
// their flow.
void StandInAuthDialogs::showLoginDialog(QWidget* context, bool, std::function<void()>)
{
    AppDialog::openInfo(context, unavailableTitle(), unavailableMessage());
}

QCoro::Task<void> StandInAuthDialogs::showDeviceLogoutDialog(QWidget* context)
{
    auto task = AppDialog::info(context, unavailableTitle(), unavailableMessage());
    // This task finishes only once the dialog's own task has finished.
    co_await task;
}

const Provider<std::shared_ptr<AuthDialogs>> authDialogsProvider{
    "authDialogsProvider",
    [](Ref&) -> std::shared_ptr<AuthDialogs> { return std::make_shared<StandInAuthDialogs>(); }};

}  // namespace tolvane
