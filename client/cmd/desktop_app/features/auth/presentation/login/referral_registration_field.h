#pragma once

// The registration form's referral code: a collapsible section, open at first when a code is
// already there, with the code field, a clear button and a hint.
//
//   auto* referral = new ReferralRegistrationField(initialCode);
//   referral->setInputEnabled(!busy);
//   QString code = referral->codeEdit()->text().trimmed();

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace tolvane {

class ReferralRegistrationField : public QWidget {
    Q_OBJECT
public:
    // Codes are 8 characters; the counter shows the count without stopping further typing.
    static constexpr int kCodeLength = 8;

    explicit ReferralRegistrationField(const QString& initialCode, QWidget* parent = nullptr);

    QLineEdit* codeEdit() const { return code_; }
    // Fills the field; a code opens the section (an invite link's code is shown at once).
    void setCode(const QString& code);
    bool isExpanded() const;
    void setInputEnabled(bool enabled);

private:
    void updateCounter();

    QPushButton* header_;
    QWidget* body_;
    QLineEdit* code_;
    QLabel* counter_;
    QToolButton* clear_;
};

}  // namespace tolvane
