#pragma once

// The new-meeting dialog: a title (required, trimmed) and an optional description. A meeting that
// was created becomes the selection and the dialog closes; a failure keeps the user's input.
//
//   MeetingCreateDialog::open(scope, page);

#include "core/widgets/dialogs/responsive_dialog.h"

#include <QCoro/QCoroTask>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace tolvane {

class CircularProgress;
class ProviderContainer;

class MeetingCreateDialog : public ResponsiveDialog {
    Q_OBJECT
public:
    static MeetingCreateDialog* open(ProviderContainer& scope, QWidget* parent);

    QLineEdit* titleField() const { return title_; }
    QPlainTextEdit* descriptionField() const { return description_; }
    QPushButton* submitButton() const { return submit_; }

private:
    struct Parts;
    MeetingCreateDialog(ProviderContainer& scope, QWidget* parent, Parts parts);
    static QCoro::Task<void> create(QPointer<MeetingCreateDialog> self);
    void setCreating(bool creating);

    ProviderContainer& scope_;
    QLineEdit* title_;
    QPlainTextEdit* description_;
    QPushButton* cancel_;
    QPushButton* submit_;
    CircularProgress* busy_;
    bool creating_ = false;
};

} // namespace tolvane
