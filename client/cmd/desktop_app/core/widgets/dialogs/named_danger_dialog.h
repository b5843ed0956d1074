#pragma once

#include "core/widgets/dialogs/responsive_dialog.h"

class QLineEdit;
class QPushButton;

namespace tolvane {

// The destructive confirmation unlocked only while the field holds exactly `name` (same
// characters and case, no trimming). Enter in the field confirms once the name matches and does
// nothing before: the name typed is the consent, as the unlocked button is.
class NamedDangerDialog : public ResponsiveDialog {
    Q_OBJECT

public:
    struct Settings {
        QString title, message, name, inputLabel, confirmLabel, cancelLabel;
        QString inputKey, confirmKey, cancelKey;
    };

    NamedDangerDialog(QWidget* parent, Settings settings);

    QLineEdit* input() const { return input_; }
    QPushButton* confirmButton() const { return confirm_; }

    // True only for a non-empty name typed exactly.
    static bool matches(const QString& typed, const QString& name);

private:
    struct Parts {
        ResponsiveDialogSettings frame;
        QLineEdit* input;
        QPushButton* cancel;
        QPushButton* confirm;
    };
    static Parts buildParts(QWidget* parent, const Settings& settings);
    NamedDangerDialog(QWidget* parent, const QString& name, Parts parts);

    QString name_;
    QLineEdit* input_;
    QPushButton* cancel_;
    QPushButton* confirm_;
};

}  // namespace tolvane
