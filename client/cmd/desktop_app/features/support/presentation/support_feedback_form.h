#pragma once

// The support page's first tab: category, subject, content, contact e-mail, the diagnostics
// choices and the send button. Blank subject or content, or an operation id without diagnostics
// and a kind, sends nothing and says nothing. After a successful send the fields empty (the
// category stays) and `submitted` fires; a failure keeps what the user typed.
//
//   auto* form = new SupportFeedbackForm(repository, feedback);
//   connect(form, &SupportFeedbackForm::submitted, page, [page] { page->showCases(); });

#include "features/conversation_tools/reference_files/support/support_repository.h"

#include <QCoro/QCoroTask>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace tolvane {

class AppFeedbackNotifier;
class ButtonBusyIcon;

class SupportFeedbackForm : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSubjectLimit = 160;
    static constexpr int kContentLimit = 4000;
    static constexpr int kEmailLimit = 254;
    static constexpr int kOperationIdLimit = 64;

    SupportFeedbackForm(const SupportRepository& repository, AppFeedbackNotifier& feedback, QWidget* parent = nullptr);

    bool isSubmitting() const { return submitting_; }

signals:
    void submitted();

private:
    QCoro::Task<void> submit();
    void setSubmitting(bool submitting);
    void setDiagnostics(bool on);

    const SupportRepository& repository_;
    AppFeedbackNotifier& feedback_;
    QComboBox* category_;
    QLineEdit* subject_;
    QPlainTextEdit* content_;
    QLineEdit* email_;
    QCheckBox* searchQuality_;
    QCheckBox* diagnostics_;
    QWidget* operationBlock_;
    QComboBox* operationKind_;
    QLineEdit* operationId_;
    QPushButton* send_;
    ButtonBusyIcon* sendIcon_;
    bool submitting_ = false;
};

} // namespace tolvane
