#pragma once

// What the sidebar's rename dialogs (a project's, a task's) are built from: one labelled field
// holding the current name, a text "取消" and a filled confirming action, which Return in the
// field presses too, in a frame that a tap beside it dismisses.
//
//   RenameFieldParts parts = renameFieldParts({.title = heading, .fieldLabel = label, ...}, thread.title());
//   focusRenameFieldOnShow(parts.field);   // in the dialog's constructor

#include "core/widgets/dialogs/responsive_dialog.h"

#include <QString>

class QLineEdit;
class QPushButton;

namespace tolvane {

struct RenameFieldTexts {
    QString title;
    QString fieldLabel;
    QString fieldKey;
    QString cancelKey;
    QString confirmLabel;
    QString confirmKey;
    // The field's length limit; 0 keeps the field's own.
    int maxLength = 0;
};

struct RenameFieldParts {
    ResponsiveDialogSettings frame;
    QLineEdit* field = nullptr;
    QPushButton* cancel = nullptr;
    QPushButton* confirm = nullptr;
};

RenameFieldParts renameFieldParts(const RenameFieldTexts& texts, const QString& name);

// Gives the field the focus once the dialog is up (on the next loop turn, after it shows).
void focusRenameFieldOnShow(QLineEdit* field);

} // namespace tolvane
