#pragma once

// Asks for a task's new title: one field prefilled with the current title, at most 120
// characters; "save" answers the text as typed, "cancel" nothing.
//
//   std::optional<QString> title = co_await ThreadRenameDialog::show(this, thread.title());

#include "features/sidebar/presentation/rename_field_parts.h"

#include "core/widgets/dialogs/responsive_dialog.h"

#include <QCoro/QCoroTask>

class QLineEdit;
class QPushButton;

namespace tolvane {

class ThreadRenameDialog : public ResponsiveDialog {
    Q_OBJECT
public:
    static constexpr int kMaxLength = 120;

    ThreadRenameDialog(QWidget* parent, const QString& title);

    QLineEdit* field() const { return field_; }
    QPushButton* saveButton() const { return save_; }

    static QCoro::Task<std::optional<QString>> show(QWidget* parent, QString title);

private:
    using Parts = RenameFieldParts;
    ThreadRenameDialog(QWidget* parent, Parts parts);
    static Parts buildParts(const QString& title);

    QLineEdit* field_;
    QPushButton* save_;
};

} // namespace tolvane
