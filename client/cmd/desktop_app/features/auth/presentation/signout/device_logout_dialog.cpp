#include "features/auth/presentation/signout/device_logout_dialog.h"

#include "core/async/guarded_launch.h"
#include "core/i18n/tr.h"
#include "core/services/public_error_message.h"
#include "core/state/provider_container.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/dialogs/app_dialog.h"
#include "core/widgets/dialogs/dialog_parts.h"
#include "core/widgets/dialogs/dialog_surface.h"
#include "core/widgets/dialogs/self_deleting_dialog.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/dialogs/titled_dialog_settings.h"
#include "features/auth/state/auth_notifier.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {
constexpr int kProgressHeight = 3;
constexpr int kSpacing = 12;
}  // namespace

struct DeviceLogoutDialog::Parts {
    QWidget* content;
    QCheckBox* removeCerts;
    QLabel* error;
    QProgressBar* progress;
    QPushButton* logout;
    QPushButton* unbindLogout;
    QString title;
};

namespace {

DeviceLogoutDialog::Parts makeParts(bool allowRemoveCertificates)
{
    DeviceLogoutDialog::Parts storage;
    DeviceLogoutDialog::Parts* parts = &storage;
    parts->title = tolvane::tr(QStringLiteral("auth.devices.logout_title"), QStringLiteral("退出登录"));
    parts->content = new QWidget;
    auto* column = columnLayout(parts->content, {0, 0, 0, 0}, kSpacing);
    column->addWidget(themedLabel(
        tolvane::tr(QStringLiteral("auth.devices.unbind_hint"), QStringLiteral("“解绑并登出”将解绑当前设备，需要联网完成。")),
        styleLook(&TextTheme::bodyMedium, onSurfaceVariant())));
    parts->removeCerts = nullptr;
    if (allowRemoveCertificates) {
        parts->removeCerts = new QCheckBox(
            tolvane::tr(QStringLiteral("auth.devices.remove_certs"), QStringLiteral("登出时移除本地证书")));
        parts->removeCerts->setObjectName(QStringLiteral("device_logout_remove_certs"));
        column->addWidget(parts->removeCerts);
    }
    parts->error = themedLabel({}, styleLook(&TextTheme::bodyMedium,
                                             [](const ThemeData& theme) { return theme.colorScheme.error; }),
                               QStringLiteral("device_logout_error"));
    parts->error->hide();
    column->addWidget(parts->error);
    parts->progress = new QProgressBar;
    parts->progress->setRange(0, 0);
    parts->progress->setTextVisible(false);
    parts->progress->setFixedHeight(kProgressHeight);
    parts->progress->hide();
    column->addWidget(parts->progress);
    parts->logout = appButton(ButtonVariant::text,
                              tolvane::tr(QStringLiteral("auth.devices.logout"), QStringLiteral("登出")),
                              QStringLiteral("device_logout_sign_out"));
    parts->unbindLogout = appButton(ButtonVariant::filled,
                                    tolvane::tr(QStringLiteral("auth.devices.unbind_logout"), QStringLiteral("解绑并登出")),
                                    QStringLiteral("device_logout_unbind"));
    return storage;
}

ResponsiveDialogSettings settingsOf(const DeviceLogoutDialog::Parts& parts)
{
    // Not dismissible by the barrier: closing by Escape or the barrier is allowed only while idle
    // (handled by the dialog).
    return titledDialogSettings(parts.title, parts.content, {parts.logout, parts.unbindLogout});
}

}  // namespace

DeviceLogoutDialog::DeviceLogoutDialog(QWidget* parent, Actions actions)
    : DeviceLogoutDialog(parent, actions, makeParts(actions.allowRemoveCertificates))
{
}

DeviceLogoutDialog::DeviceLogoutDialog(QWidget* parent, Actions actions, Parts parts)
    : ResponsiveDialog(parent, settingsOf(parts)), actions_(std::move(actions)), removeCerts_(parts.removeCerts),
      error_(parts.error), progress_(parts.progress), logout_(parts.logout), unbindLogout_(parts.unbindLogout)
{
    setObjectName(QStringLiteral("device_logout_dialog"));
    connect(logout_, &QPushButton::clicked, this, [this] { launchGuarded(submit(QPointer(this), false)); });
    connect(unbindLogout_, &QPushButton::clicked, this, [this] { launchGuarded(submit(QPointer(this), true)); });
}

QCoro::Task<void> DeviceLogoutDialog::submit(QPointer<DeviceLogoutDialog> self, bool unbind)
{
    if (!self || self->submitting_) {
        co_return;
    }
    self->setSubmitting(true);
    self->setError(std::nullopt);
    try {
        const bool removeCertificates = self->removeCerts_ && self->removeCerts_->isChecked();
        auto action = unbind ? self->actions_.unbind() : self->actions_.signOut(removeCertificates);
        const SimpleResult result = co_await std::move(action);
        if (!self) {
            co_return;
        }
        if (result.success) {
            self->finishWith(true);
            co_return;
        }
        self->setError(result.message);
    } catch (...) {
        if (self) {
            self->setError(publicErrorMessage(std::current_exception()));
        }
    }
    if (self) {
        self->setSubmitting(false);
    }
}

void DeviceLogoutDialog::setSubmitting(bool submitting)
{
    submitting_ = submitting;
    progress_->setVisible(submitting);
    logout_->setEnabled(!submitting);
    unbindLogout_->setEnabled(!submitting);
    if (removeCerts_) {
        removeCerts_->setEnabled(!submitting);
    }
    // The surface is sized to its content; the progress bar changes that.
    fitToWindow();
}

void DeviceLogoutDialog::setError(const std::optional<QString>& error)
{
    error_->setText(error.value_or(QString()));
    error_->setVisible(error.has_value());
    fitToWindow();
}

void DeviceLogoutDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        if (!submitting_) {
            finishWith(std::nullopt);
        }
        return;
    }
    ResponsiveDialog::keyPressEvent(event);
}

void DeviceLogoutDialog::mousePressEvent(QMouseEvent* event)
{
    if (!surface()->geometry().contains(event->position().toPoint())) {
        if (!submitting_) {
            finishWith(std::nullopt);
        }
        return;
    }
    ResponsiveDialog::mousePressEvent(event);
}

namespace {

QCoro::Task<SimpleResult> signOutWith(QPointer<AuthNotifier> auth, bool removeCertificates)
{
    if (!auth) {
        co_return SimpleResult{};
    }
    auto logout = auth->logout(LogoutMode::signOut, removeCertificates);
    const bool signedOut = co_await std::move(logout);
    const std::optional<QString> error = auth ? auth->state().error : std::nullopt;
    co_return SimpleResult{signedOut, error.value_or(QStringLiteral("已登出"))};
}

QCoro::Task<SimpleResult> unbindWith(QPointer<AuthNotifier> auth)
{
    if (!auth) {
        co_return SimpleResult{};
    }
    auto unbind = auth->unbindCurrentDevice();
    const SimpleResult result = co_await std::move(unbind);
    co_return result;
}

}  // namespace

QCoro::Task<void> showDeviceLogoutDialog(QWidget* context, ProviderContainer& scope, bool allowRemoveCertificates)
{
    QPointer<AuthNotifier> auth(&scope.read(authNotifierProvider));
    DeviceLogoutDialog::Actions actions;
    actions.allowRemoveCertificates = allowRemoveCertificates;
    actions.signOut = [auth](bool removeCertificates) { return signOutWith(auth, removeCertificates); };
    actions.unbind = [auth] { return unbindWith(auth); };
    auto* dialog = new DeviceLogoutDialog(context ? context->window() : nullptr, std::move(actions));
    auto answered = showSelfDeletingDialog(dialog);
    co_await std::move(answered);
}

}  // namespace tolvane
