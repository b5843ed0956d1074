/*
 * Assembles the field, buttons and frame that rename dialogs share, and leaves what confirming
 * does to the caller, who connects to the returned button.
 */
#include "features/sidebar/presentation/rename_field_parts.h"

#include "core/i18n/tr.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/input/themed_text_field.h"
#include "core/widgets/dialogs/titled_dialog_settings.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace tolvane {

RenameFieldParts renameFieldParts(const RenameFieldTexts& texts, const QString& name)
{
    RenameFieldParts parts;
    auto* field = new ThemedTextField(texts.fieldLabel, texts.fieldKey);
    parts.field = field->lineEdit();
    if (texts.maxLength > 0) {
        parts.field->setMaxLength(texts.maxLength);
    }
    // With a limit set, a longer name is cut on entry: a limit of 5 turns "Reading" into "Readi".
    parts.field->setText(name);
    parts.cancel = appButton(ButtonVariant::text, tolvane::tr(QStringLiteral("common.cancel"), QStringLiteral("取消")),
        texts.cancelKey);
    parts.confirm = appButton(ButtonVariant::filled, texts.confirmLabel, texts.confirmKey);
    // Return in the name saves it, as the button does.
    QObject::connect(parts.field, &QLineEdit::returnPressed, parts.confirm, &QPushButton::click);
    parts.frame = titledDialogSettings(texts.title, field, {parts.cancel, parts.confirm}, {.barrierDismissible = true});
    return parts;
}

void focusRenameFieldOnShow(QLineEdit* field)
{
    // The field is the timer's context, so the call is dropped if the dialog is deleted first.
    QTimer::singleShot(0, field, [field] { field->setFocus(Qt::OtherFocusReason); });
}

} // namespace tolvane
