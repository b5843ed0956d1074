/*
 * Carries out the entry chosen in the user menu: it navigates, or starts one of the account,
 * device, profile or space flows. select() matches the value and hands the coroutine flows to
 * launchGuarded, while the flows themselves are static and take what they need as arguments. Since
 * each may outlast the menu button, they hold it through a QPointer and test it after a wait
 * before using it again. The container is held by plain reference and must outlive every running
 * flow.
 */
#include "features/shell/presentation/widgets/user_menu_actions.h"

#include "core/async/guarded_launch.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/tr.h"
#include "core/identity/profile_space_provider.h"
#include "core/router/route_sources.h"
#include "core/services/public_error_message.h"
#include "core/identity/scope/profile_identity_scope.h"
#include "core/state/provider_container.h"
#include "core/widgets/dialogs/app_dialog.h"
#include "features/auth/data/login_messages.h"
#include "features/auth/presentation/auth_dialogs.h"
#include "features/auth/state/auth_notifier.h"
#include "features/auth/state/authorization_refresh.h"
#include "features/auth/state/local_profiles_provider.h"
#include "features/shell/presentation/widgets/user_menu_model.h"
#include "features/shell/presentation/widgets/user_menu_profile_manager_dialog.h"

namespace tolvane {

namespace {

const QString kProfileRoute = QStringLiteral("/settings/profile");
const QString kSettingsRoute = QStringLiteral("/settings");

// Takes its arguments by value, because the coroutine goes on after switchSpace has returned and
// its locals are gone.
QCoro::Task<void> reportSpaceSwitch(QCoro::Task<ActiveSpaceSnapshot> task,
                                    QPointer<AppFeedbackNotifier> feedback, QString label)
{
    std::optional<QString> error;
    try {
        // Awaiting rethrows what the switch threw. The handlers only build the text; it is shown
        // once, below.
        co_await task;
    } catch (const IdentityFailure& failure) {
        error = failure.reason() == IdentityFailureReason::spaceUnavailable
            ? tolvane::tr(QStringLiteral("user_menu.switch_failed_space"), std::nullopt,
                          {{QStringLiteral("label"), label}})
            : tolvane::tr(QStringLiteral("user_menu.switch_failed"), std::nullopt,
                          {{QStringLiteral("error"), publicErrorMessage(failure)}});
    } catch (...) {
        // std::current_exception() has the exception only inside the handler, so the text is made
        // here.
        error = tolvane::tr(QStringLiteral("user_menu.switch_failed"), std::nullopt,
                            {{QStringLiteral("error"), publicErrorMessage(std::current_exception())}});
    }
    // The notifier may have been destroyed while the switch ran.
    if (!feedback) {
        co_return;
    }
    if (error) {
        feedback->error(*error);
    } else {
        feedback->success(tolvane::tr(QStringLiteral("user_menu.switched_to"), std::nullopt,
                                      {{QStringLiteral("label"), label}}));
    }
}

}  // namespace

UserMenuActions::UserMenuActions(ProviderContainer& scope, ShellNavigation& navigation, QWidget* context)
    : scope_(scope), navigation_(navigation), context_(context)
{
}

// The fixed values are compared first, and only what is left is tried as a space's value. A value
// that matches nothing does nothing.
void UserMenuActions::select(const QString& value, const QList<WorkspaceItem>& listedSpaces)
{
    if (value == UserMenuValues::edit) {
        navigation_.go(kProfileRoute);
    } else if (value == UserMenuValues::settings) {
        navigation_.go(kSettingsRoute);
    } else if (value == UserMenuValues::syncCerts) {
        launchGuarded(refreshAuthorization(scope_, QPointer<QObject>(context_.data())));
    } else if (value == UserMenuValues::switchProfile) {
        launchGuarded(switchAccount(scope_, context_));
    } else if (value == UserMenuValues::manageProfiles) {
        launchGuarded(manageProfiles(scope_, context_));
    } else if (value == UserMenuValues::unbindDevice) {
        launchGuarded(unbindDevice(scope_, context_));
    } else if (value == UserMenuValues::logout) {
        launchGuarded(deviceLogout(scope_, context_));
    } else if (value == UserMenuValues::login) {
        // Opening the login and switching a space return no task, so they are called directly; the
        // space switch launches its own coroutine.
        openLogin(scope_, context_);
    } else if (const auto spaceId = spaceIdOfValue(value)) {
        switchSpace(scope_, *spaceId, listedSpaces);
    }
}

void UserMenuActions::openLogin(ProviderContainer& scope, QWidget* context)
{
    // The callback runs later, when the login dialog reports back, so it captures guarded pointers
    // instead of references that could dangle.
    QPointer<AuthNotifier> auth(&scope.read(authNotifierProvider));
    QPointer<AppFeedbackNotifier> feedback(&scope.read(appFeedbackProvider));
    scope.read(authDialogsProvider)->showLoginDialog(context, scope, false, [auth, feedback] {
        if (!auth || !feedback) {
            return;
        }
        const std::optional<LoginResult>& result = auth->state().lastLoginResult;
        // Three outcomes: no stored result gives the general success text, a result with at least
        // one failed space gives its summary as a warning, and any other gives the summary as a
        // success.
        if (!result) {
            feedback->success(tolvane::tr(QStringLiteral("user_menu.login_success")));
        } else if (!result->failedSpaceIds.isEmpty()) {
            feedback->warning(formatLoginCertificateSummary(*result));
        } else {
            feedback->success(formatLoginCertificateSummary(*result));
        }
    });
}

// Signs out first and opens the login dialog only if that succeeded; otherwise the stored error is
// shown.
QCoro::Task<void> UserMenuActions::switchAccount(ProviderContainer& scope, QPointer<QWidget> context)
{
    QPointer<AuthNotifier> auth(&scope.read(authNotifierProvider));
    auto logout = auth->logout(LogoutMode::switchAccount);
    const bool signedOut = co_await logout;
    // Checked before either outcome is handled: with the button gone there is nothing to open the
    // login from, and a failure goes unreported too.
    if (!context) {
        co_return;
    }
    if (signedOut) {
        openLogin(scope, context);
        co_return;
    }
    // The notifier is tested again because it may have gone during the wait. A missing or empty
    // error falls back to the general logout text, so the message is not blank.
    const std::optional<QString> error = auth ? auth->state().error : std::nullopt;
    scope.read(appFeedbackProvider)
        .error(error && !error->isEmpty()
                   ? *error
                   : tolvane::tr(QStringLiteral("auth.logout_failed"), QStringLiteral("退出失败，请重试")));
}

// Waits until the profile list has a value, then opens the dialog on that list. A failure to load
// it leaves through the coroutine to whoever awaits or launched it.
QCoro::Task<void> UserMenuActions::manageProfiles(ProviderContainer& scope, QPointer<QWidget> context)
{
    LocalProfilesNotifier* profiles = &scope.read(localProfilesProvider);
    auto wait = awaitAsyncValue<ListProfilesResult>(profiles);
    const QList<LocalProfileSummary> list = (co_await wait).profiles;
    // Needed before context->window() below, which would dereference null.
    if (!context) {
        co_return;
    }
    // The button's window is passed as parent, and the close attribute deletes the dialog when the
    // user closes it. show() does not block, so the flow ends while the dialog is still open.
    auto* dialog = new UserMenuProfileManagerDialog(context->window(), scope, list);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
}

// Asks first, then unbinds, then reports the message of the result in the matching tone.
QCoro::Task<void> UserMenuActions::unbindDevice(ProviderContainer& scope, QPointer<QWidget> context)
{
    ConfirmOptions options;
    options.cancelLabel = tolvane::tr(QStringLiteral("common.cancel"), QStringLiteral("取消"));
    options.confirmKey = QStringLiteral("user_menu_unbind_device_confirm");
    options.cancelKey = QStringLiteral("user_menu_unbind_device_cancel");
    auto ask = AppDialog::confirm(
        context ? context->window() : nullptr,
        tolvane::tr(QStringLiteral("user_menu.unbind_device"), QStringLiteral("解绑此设备")),
        tolvane::tr(QStringLiteral("user_menu.unbind_device.confirm_message"),
                    QStringLiteral("解绑将联网吊销本设备的身份证书及各空间的证书，并清除本机的身份材料。")),
        tolvane::tr(QStringLiteral("user_menu.unbind_device.action"), QStringLiteral("解绑")), options);
    const std::optional<bool> confirmed = co_await ask;
    // The answer is optional: an empty one differs from true just as false does, so only an
    // explicit yes goes on.
    if (confirmed != true) {
        co_return;
    }
    auto unbind = scope.read(authNotifierProvider).unbindCurrentDevice();
    const AuthActionResult result = co_await unbind;
    // The unbinding has already finished here; losing the button drops only the message.
    if (!context) {
        co_return;
    }
    AppFeedbackNotifier& feedback = scope.read(appFeedbackProvider);
    if (result.success) {
        feedback.success(result.message);
    } else {
        feedback.error(result.message);
    }
}

// The dialog runs the whole flow. This only waits for it, so that an awaiting caller resumes when
// it is done.
QCoro::Task<void> UserMenuActions::deviceLogout(ProviderContainer& scope, QPointer<QWidget> context)
{
    auto dialog = scope.read(authDialogsProvider)->showDeviceLogoutDialog(context, scope);
    co_await dialog;
}

// Does nothing when signed out. Otherwise it starts the switch and returns at once;
// reportSpaceSwitch announces the outcome.
void UserMenuActions::switchSpace(ProviderContainer& scope, const QString& spaceId,
                                  const QList<WorkspaceItem>& listedSpaces)
{
    if (!scope.read(isLoggedInProvider)) {
        return;
    }
    // The id stands in as the label when the space is not in the list the menu was built from, so
    // the message still names something.
    QString label = spaceId;
    for (const WorkspaceItem& space : listedSpaces) {
        if (space.spaceId == spaceId) {
            label = space.name();
            break;
        }
    }
    QPointer<AppFeedbackNotifier> feedback(&scope.read(appFeedbackProvider));
    // The space state is kept per profile identity, so without an identity there is no notifier to
    // ask and the switch ends with an error.
    const std::optional<ProfileIdentityScope> identity = scope.read(profileIdentityScopeProvider);
    if (!identity) {
        feedback->error(tolvane::tr(QStringLiteral("user_menu.switch_failed_profile")));
        return;
    }
    // The task can be moved but not copied, hence std::move into the reporting coroutine, which
    // does not depend on the menu button.
    auto task = scope.read(profileSpaceProvider(*identity)).setSpace(spaceId);
    launchGuarded(reportSpaceSwitch(std::move(task), feedback, label));
}

}  // namespace tolvane
