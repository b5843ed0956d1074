/*
 * Builds a small dialog around one text field and suspends the caller until the dialog is
 * answered. The accepted text travels through a shared optional that the submit handler fills
 * before it finishes the dialog; cancelling leaves that optional empty, so the coroutine returns
 * none. The confirm button and, when asked for, the Enter key run the same handler, so the
 * empty-text rule holds for both.
 */
#include "features/space_management/presentation/space_text_prompt.h"

#include "core/i18n/tr.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/dialogs/app_dialog.h"
#include "core/widgets/dialogs/dialog_parts.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/input/themed_text_field.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace tolvane {

QCoro::Task<std::optional<QString>> promptSpaceText(QWidget* parent, SpaceTextPromptOptions options)
{
    auto* content = new QWidget;
    auto* column = columnLayout(content, {0, 0, 0, 0});
    auto* field = new ThemedTextField(options.label, options.fieldKey);
    QLineEdit* edit = field->lineEdit();
    edit->setMaxLength(options.maxLength);
    edit->setText(options.initialValue);
    column->addWidget(field);
    if (!options.note.isEmpty()) {
        column->addWidget(themedLabel(options.note, styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
    }
    QPushButton* cancel = appButton(ButtonVariant::text, tr(QStringLiteral("common.cancel"), QStringLiteral("取消")),
                                    QStringLiteral("space_prompt_cancel"));
    QPushButton* confirm = appButton(
        ButtonVariant::filled,
        options.confirmLabel.isEmpty() ? tr(QStringLiteral("common.confirm"), QStringLiteral("确定")) : options.confirmLabel,
        QStringLiteral("space_prompt_confirm"));
    ResponsiveDialogSettings frame;
    frame.title = new DialogTitle(options.title);
    frame.content = content;
    frame.actions = {cancel, confirm};
    frame.semanticLabel = options.title;
    frame.barrierDismissible = true;
    QPointer<ResponsiveDialog> dialog = new ResponsiveDialog(parent, frame);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Owned jointly by this coroutine and the submit handler's copies, so the answer can still be
    // read when the dialog has deleted itself on close.
    auto result = std::make_shared<std::optional<QString>>();
    const bool requireText = options.requireText;
    const auto submit = [dialog, edit, result, requireText] {
        const QString text = edit->text().trimmed();
        // The text is trimmed first, so two spaces count as empty and the dialog stays open.
        // Without requireText the answer is then an empty string, which is not the same as none.
        if (requireText && text.isEmpty()) {
            return;
        }
        *result = text;
        dialog->finishWith(true);
    };
    QObject::connect(cancel, &QPushButton::clicked, dialog, [dialog] { dialog->finishWith(false); });
    QObject::connect(confirm, &QPushButton::clicked, dialog, submit);
    if (options.confirmOnEnter) {
        QObject::connect(edit, &QLineEdit::returnPressed, dialog, submit);
    }
    // Runs from the event loop, after show() below. The edit is the context object, so the call is
    // dropped if the field is destroyed first.
    QTimer::singleShot(0, edit, [edit] { edit->setFocus(Qt::OtherFocusReason); });
    dialog->show();
    auto answering = AppDialog::answerOf(dialog);
    co_await std::move(answering);
    co_return *result;
}

}  // namespace tolvane
