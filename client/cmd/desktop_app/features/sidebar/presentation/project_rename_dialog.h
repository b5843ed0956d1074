#pragma once

// Renames a project: one field prefilled with its title. Confirming (or Enter in the field)
// hands the trimmed text to the callback and closes, whatever the callback makes of it.
//
//   auto* dialog = ProjectRenameDialog::open(this, project, [](const QString& name) { ... });

#include "features/chat/domain/chat_project.h"

#include "features/sidebar/presentation/rename_field_parts.h"

#include "core/widgets/dialogs/responsive_dialog.h"

#include <functional>

class QLineEdit;
class QPushButton;

namespace tolvane {

class ProjectRenameDialog : public ResponsiveDialog {
    Q_OBJECT
public:
    using Rename = std::function<void(const QString& name)>;

    ProjectRenameDialog(QWidget* parent, const ChatProject& project, Rename onRename);

    QLineEdit* field() const { return field_; }
    QPushButton* confirmButton() const { return confirm_; }

    // Shown, not awaited; deletes itself when closed.
    static ProjectRenameDialog* open(QWidget* parent, const ChatProject& project, Rename onRename);

private:
    using Parts = RenameFieldParts;
    ProjectRenameDialog(QWidget* parent, Rename onRename, Parts parts);
    static Parts buildParts(const ChatProject& project);
    void confirm();

    Rename onRename_;
    QLineEdit* field_;
    QPushButton* confirm_;
};

} // namespace tolvane
