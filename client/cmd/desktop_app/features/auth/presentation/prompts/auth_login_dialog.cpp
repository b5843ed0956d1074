/*
 * Opens the login page in a dialog and suspends until that dialog is answered. A process-wide
 * record of the open dialog turns further requests away while one is up. On success the page's
 * callback finishes the dialog, runs the caller's onSuccess and then optionally announces the
 * sign-in. The dialog deletes itself on close, so whatever is used after the suspension is held
 * through QPointer.
 */
#include "features/auth/presentation/prompts/auth_login_dialog.h"

#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/tr.h"
#include "core/log/tagged_logger.h"
#include "core/state/provider_container.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/dialogs/app_dialog.h"
#include "core/widgets/theme/theme_context.h"
#include "features/auth/presentation/prompts/login_page_builder.h"

#include <QPointer>
#include <QVBoxLayout>

namespace tolvane {

namespace {

const TaggedLogger& authDialogLogger()
{
    static const TaggedLogger logger(QStringLiteral("AuthPrompts"));
    return logger;
}

// The page takes at least 540 of these 680 pixels, leaving up to 140 for a banner.
constexpr int kDialogMaxHeight = 680;
constexpr int kLoginPageHeight = 540;

// The open dialog; cleared by QPointer when the dialog is deleted.
QPointer<QWidget>& openDialogRecord()
{
    static QPointer<QWidget> record;
    return record;
}

}  // namespace

bool isAuthLoginDialogOpen()
{
    return !openDialogRecord().isNull();
}

QCoro::Task<void> showAuthLoginDialog(QWidget* context, ProviderContainer& scope, AuthLoginDialogOptions options)
{
    // Returns before anything is built, and this caller's onSuccess is dropped.
    if (isAuthLoginDialogOpen()) {
        co_return;
    }
    const LoginPageBuilder& build = scope.read(loginPageBuilderProvider);
    if (!build) {
        authDialogLogger().w(QStringLiteral("no login page is registered; the sign-in dialog cannot open"));
        co_return;
    }
    // The calling widget and the notifier can both disappear while the user is signing in.
    QPointer<QWidget> caller(context);
    QPointer<AppFeedbackNotifier> feedback(&scope.read(appFeedbackProvider));

    auto* holder = new QWidget;
    auto* column = columnLayout(holder, {0, 0, 0, 0});
    ResponsiveDialogSettings settings;
    settings.content = holder;
    settings.barrierDismissible = false;
    settings.semanticLabel = tolvane::tr(QStringLiteral("auth.login_register"), QStringLiteral("登录 / 注册"));
    auto* dialog = new ResponsiveDialog(context ? context->window() : nullptr, settings);
    dialog->setObjectName(QStringLiteral("auth_login_dialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    holder->setMaximumHeight(kDialogMaxHeight);
    QPointer<ResponsiveDialog> guard(dialog);
    QWidget* page = build(scope, [guard, caller, feedback, options] {
        // The dialog is finished before onSuccess runs, so the caller's follow-up work does not
        // wait behind it.
        if (guard) {
            guard->finishWith(true);
        }
        if (options.onSuccess) {
            options.onSuccess();
        }
        // Needs a living caller, so a null context also means no announcement.
        if (options.announceSuccess && caller && feedback) {
            feedback->success(tolvane::tr(QStringLiteral("auth.login_success"), QStringLiteral("登录成功")));
        }
    });
    // The page's form has this height whatever the tab; a banner above the form adds its own
    // room (the page asks for it), up to what the dialog may take.
    page->setMinimumHeight(kLoginPageHeight);
    page->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    column->addWidget(page);
    // Recorded before show, so a request triggered by showing it already finds the dialog open.
    openDialogRecord() = dialog;
    dialog->show();
    auto answered = AppDialog::answerOf(dialog);
    co_await std::move(answered);
    // Clears only its own entry; a dialog recorded in the meantime stays. If this one is already
    // deleted, both pointers are null and clearing changes nothing.
    if (openDialogRecord() == guard) {
        openDialogRecord().clear();
    }
}

}  // namespace tolvane
