#pragma once

// Picks one role for the selected lines: an existing one by its chip, or a new name typed. A
// chip and typed text exclude each other; confirming with neither keeps the dialog open.

#include "core/widgets/dialogs/responsive_dialog.h"

#include <functional>
#include <optional>

class QLineEdit;
class QPushButton;

namespace tolvane::voice_production {

class AssignRoleDialog : public ResponsiveDialog {
    Q_OBJECT
public:
    using OnAssign = std::function<void(QString)>;

    AssignRoleDialog(QWidget* parent, QStringList roles, OnAssign onAssign);
    static AssignRoleDialog* open(QWidget* parent, QStringList roles, OnAssign onAssign);

    const std::optional<QString>& chosen() const { return chosen_; }
    QLineEdit* newRole() const { return field_; }
    void choose(const QString& role);
    void confirm();

private:
    struct Parts;
    AssignRoleDialog(QWidget* parent, OnAssign onAssign, Parts parts);
    static Parts buildParts(const QStringList& roles);
    void showChips();

    OnAssign onAssign_;
    std::optional<QString> chosen_;
    QList<QPushButton*> chips_;
    QLineEdit* field_;
};

} // namespace tolvane::voice_production
