#pragma once

// Asks for the address to which a new verification mail goes; it closes with the trimmed address
// only once that passes the e-mail check.
//
//   std::optional<QString> email = co_await ResendVerificationDialog::ask(page, typedEmail);

#include "core/widgets/dialogs/responsive_dialog.h"

#include <QCoro/QCoroTask>

#include <optional>

class QLineEdit;
class QPushButton;

namespace tolvane {

class ResendVerificationDialog : public ResponsiveDialog {
    Q_OBJECT
public:
    ResendVerificationDialog(QWidget* parent, const QString& initialEmail);

    static QCoro::Task<std::optional<QString>> ask(QWidget* parent, QString initialEmail);

    QLineEdit* emailEdit() const { return email_; }
    const std::optional<QString>& result() const { return result_; }

private:
    struct Parts {
        ResponsiveDialogSettings frame;
        QLineEdit* email;
        QPushButton* cancel;
        QPushButton* resend;
    };
    static Parts buildParts(const QString& initialEmail);
    ResendVerificationDialog(QWidget* parent, Parts parts);

    QLineEdit* email_;
    std::optional<QString> result_;
};

}  // namespace tolvane
