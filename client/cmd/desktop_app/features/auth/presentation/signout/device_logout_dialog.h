#pragma once

// How the user signs out on this machine: sign out (optionally removing the local certificates),
// or unbind this device and sign out. The dialog holds no sign-in logic; it runs the action it is
// given and shows the outcome, staying open on failure.
//
//   auto* dialog = new DeviceLogoutDialog(window, {signOut, unbind, /*allowRemoveCertificates*/ true});
//   co_await AppDialog::answerOf(dialog);

#include "core/widgets/dialogs/responsive_dialog.h"
#include "features/auth/data/auth_records.h"

#include <QCoro/QCoroTask>

#include <functional>

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace tolvane {

class ProviderContainer;

class DeviceLogoutDialog : public ResponsiveDialog {
    Q_OBJECT
public:
    struct Actions {
        std::function<QCoro::Task<SimpleResult>(bool removeCertificates)> signOut;
        std::function<QCoro::Task<SimpleResult>()> unbind;
        bool allowRemoveCertificates = false;
    };

    DeviceLogoutDialog(QWidget* parent, Actions actions);

    bool isSubmitting() const { return submitting_; }

    struct Parts;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    DeviceLogoutDialog(QWidget* parent, Actions actions, Parts parts);
    static QCoro::Task<void> submit(QPointer<DeviceLogoutDialog> self, bool unbind);
    void setSubmitting(bool submitting);
    void setError(const std::optional<QString>& error);

    Actions actions_;
    bool submitting_ = false;
    QCheckBox* removeCerts_ = nullptr;
    QLabel* error_;
    QProgressBar* progress_;
    QPushButton* logout_;
    QPushButton* unbindLogout_;
};

// Opens the dialog over `context` with actions on the scope's AuthNotifier; ends when it closes.
QCoro::Task<void> showDeviceLogoutDialog(QWidget* context, ProviderContainer& scope, bool allowRemoveCertificates = false);

}  // namespace tolvane
