#pragma once

// The two-step password reset: first a reset code is mailed to the address, then the code and
// the new password (as its digest) complete the reset. It keeps its own busy state; the
// notifier's calls used here leave the notifier's state alone.
//
//   std::optional<CompletedPasswordReset> done = co_await PasswordResetDialog::ask(page, scope, email);
//   if (done) emailField->setText(done->email);

#include "core/widgets/dialogs/responsive_dialog.h"
#include "features/auth/presentation/reset/completed_password_reset.h"

#include <QCoro/QCoroTask>
#include <QPointer>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace tolvane {

class AuthNotifier;
class BusyFocusHold;
class CircularProgress;
class ProviderContainer;

class PasswordResetDialog : public ResponsiveDialog {
    Q_OBJECT
public:
    static constexpr int kContentWidth = 420;
    static constexpr double kSpinnerSize = 18;

    PasswordResetDialog(QWidget* parent, ProviderContainer& scope, const QString& initialEmail);

    // Opens the dialog (a tap outside does not close it) and ends with its result: set only after
    // a completed reset.
    static QCoro::Task<std::optional<CompletedPasswordReset>> ask(QWidget* parent, ProviderContainer& scope,
                                                                 QString initialEmail);

    const std::optional<CompletedPasswordReset>& result() const { return result_; }
    bool codeSent() const { return codeSent_; }
    bool isBusy() const { return busy_; }

private:
    struct Parts {
        ResponsiveDialogSettings frame;
        QLineEdit* email;
        QWidget* secondStep;
        QLineEdit* code;
        QLineEdit* newPassword;
        QLineEdit* confirmation;
        QLabel* message;
        QPushButton* cancel;
        QPushButton* primary;
        CircularProgress* spinner;
    };
    static Parts buildParts(const QString& initialEmail);
    PasswordResetDialog(QWidget* parent, ProviderContainer& scope, Parts parts);

    void requestCode();
    void complete();
    void setMessage(const QString& text, bool isError);
    void clearErrorMessage();
    void render();
    static QCoro::Task<void> runRequest(QPointer<PasswordResetDialog> self, AuthNotifier& auth, QString email);
    static QCoro::Task<void> runComplete(QPointer<PasswordResetDialog> self, AuthNotifier& auth, QString email,
                                         QString digest, QString code);

    ProviderContainer& scope_;
    Parts parts_;
    bool codeSent_ = false;
    bool busy_ = false;
    bool shownStep_ = false;
    bool codeStepEntered_ = false;
    // While a call runs, the focus of the controls it disables stays on the dialog.
    BusyFocusHold* hold_;
    std::optional<QString> message_;
    bool messageIsError_ = false;
    std::optional<CompletedPasswordReset> result_;
};

}  // namespace tolvane
