#pragma once

// Creates one role of a project by name, with an optional description and accent. A blank name is
// refused here; a refused request shows its message under the name with everything typed kept.
//
//   if (auto role = co_await showAddRoleDialog(self, scope, projectId, typedName)) { ... }

#include "features/voice_production/domain/models/role_info.h"

#include "core/widgets/dialogs/responsive_dialog.h"

#include <QCoro/QCoroTask>
#include <QPointer>

#include <optional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace tolvane {
class ButtonBusyIcon;
class ProviderContainer;
}

namespace tolvane::voice_production {

class AddRoleDialog : public ResponsiveDialog {
    Q_OBJECT
public:
    AddRoleDialog(QWidget* parent, ProviderContainer& scope, QString projectId, QString initialName = {});

    QLineEdit* nameField() const { return name_; }
    QPlainTextEdit* descriptionField() const { return description_; }
    QLineEdit* accentField() const { return accent_; }
    QString errorText() const;
    bool saving() const { return saving_; }
    // The role the node agent made; set once the dialog closes after a creation.
    const std::optional<RoleInfo>& created() const { return created_; }
    void save();

private:
    struct Parts;
    AddRoleDialog(QWidget* parent, ProviderContainer& scope, QString projectId, Parts parts);
    static Parts buildParts(const QString& initialName);
    void showError(const QString& error);
    void setSaving(bool saving);

    ProviderContainer& scope_;
    QString projectId_;
    QLineEdit* name_;
    QPlainTextEdit* description_;
    QLineEdit* accent_;
    QLabel* error_;
    QPushButton* create_;
    ButtonBusyIcon* busy_;
    bool saving_ = false;
    std::optional<RoleInfo> created_;
};

// The created role, or none when cancelled. A creation refreshes the project's role list.
QCoro::Task<std::optional<RoleInfo>> showAddRoleDialog(QPointer<QWidget> context, ProviderContainer& scope, QString projectId,
    QString initialName = {});

} // namespace tolvane::voice_production
