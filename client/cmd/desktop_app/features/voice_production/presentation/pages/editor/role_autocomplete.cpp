/*
 * Supplies role suggestions for a text field and handles the option that creates a new role. Each
 * edit by the user rebuilds the completer's model through roleOptions. A chosen option is told
 * apart by its prefix: a known role needs nothing more, while a new one leads to the add-role
 * dialog.
 */
#include "features/voice_production/presentation/pages/editor/role_autocomplete.h"

#include "features/voice_production/presentation/pages/roles/add_role_dialog.h"

#include "core/async/guarded_launch.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QLineEdit>
#include <QPointer>
#include <QStringListModel>
#include <QTimer>

#include <algorithm>

namespace tolvane::voice_production {

// With the roles Alice and Bob, "al" gives Alice and then the new-role option. "alice" gives the
// same pair, as the exact check minds case, while "Alice" gives just Alice. An empty input is
// contained in every name, so it lists the roles without a new option.
QStringList roleOptions(const QStringList& roles, const QString& input, const std::function<QString(const QString&)>& newOption)
{
    QStringList options;
    for (const QString& role : roles) {
        if (role.toLower().contains(input.toLower())) {
            options << role;
        }
    }
    if (!input.isEmpty() && !roles.contains(input)) {
        options << newOption(input);
    }
    return options;
}

QStringList existingRoles(const std::vector<DialogueLine>& lines)
{
    QStringList roles;
    for (const auto& line : lines) {
        if (!roles.contains(line.role)) {
            roles << line.role;
        }
    }
    std::sort(roles.begin(), roles.end());
    return roles;
}

void attachRoleAutocomplete(ProviderContainer& scope, QString projectId, QLineEdit* field, std::function<QStringList()> roles,
    QString newPrefix, std::function<QString(const QString&)> newOption)
{
    auto* model = new QStringListModel(field);
    auto* completer = new QCompleter(model, field);
    // The model already holds the filtered options. The completer's own prefix matching would drop
    // names matched in the middle, and the new-role option too, since that starts with the prefix.
    completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    field->setCompleter(completer);
    QObject::connect(field, &QLineEdit::textEdited, field, [model, roles, newOption](const QString& input) {
        model->setStringList(roleOptions(roles(), input, newOption));
    });
    QObject::connect(completer, qOverload<const QString&>(&QCompleter::activated), field,
        [scope = &scope, projectId, field, newPrefix](const QString& option) {
            // Relies on `newOption` putting `newPrefix` at the front of what it returns.
            if (!option.startsWith(newPrefix)) {
                return;
            }
            const QString name = option.mid(newPrefix.size());
            QPointer<QLineEdit> target(field);
            // The completer writes the option into the field after this; the typed name goes back.
            QTimer::singleShot(0, field, [target, name] { target->setText(name); });
            launchGuarded([scope, projectId, target, name]() -> QCoro::Task<void> {
                if (!target) {
                    co_return;
                }
                const auto role = co_await showAddRoleDialog(target->window(), *scope, projectId, name);
                // Checked again because the field may have been destroyed while the dialog was
                // open.
                if (role && target) {
                    target->setText(role->role);
                }
            });
        });
}

} // namespace tolvane::voice_production
