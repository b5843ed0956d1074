#include "features/lan_share/presentation/common/lan_text_prompt.h"

#include "core/i18n/tr.h"
#include "core/widgets/app_buttons.h"
#include "core/widgets/dialogs/app_dialog.h"
#include "core/widgets/dialogs/dialog_parts.h"
#include "core/widgets/glyph_icon.h"
#include "core/widgets/input_look.h"
#include "core/widgets/theme_context.h"
#include "core/widgets/themed_text.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

namespace tolvane {

QCoro::Task<std::optional<QString>> askLanText(QWidget* parent, LanTextPromptOptions options)
{
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    for (const QString& line : options.lines)
        column->addWidget(themedLabel(line, sizeLook(12, QFont::Normal, onSurfaceVariant())));
    if (!options.lines.isEmpty())
        column->addSpacing(12);
    if (!options.label.isEmpty())
        column->addWidget(themedLabel(options.label, sizeLook(12, QFont::Medium, onSurfaceVariant())));
    auto* field = new QLineEdit(options.initial);
    field->setObjectName(options.fieldKey);
    field->setPlaceholderText(options.hint);
    field->setAccessibleName(options.label.isEmpty() ? options.title : options.label);
    if (options.password)
        field->setEchoMode(QLineEdit::Password);
    if (options.maxLength > 0)
        field->setMaxLength(options.maxLength);
    applyInputLook(field);
    if (!options.glyph.isEmpty())
        field->addAction(QIcon(glyphPixmap(options.glyph, 20, themeOf(parent).colorScheme.onSurfaceVariant)),
            QLineEdit::LeadingPosition);
    column->addWidget(field);

    ResponsiveDialogSettings frame;
    frame.title = new DialogTitle(options.title);
    frame.content = content;
    frame.semanticLabel = options.title;
    frame.barrierDismissible = true;
    auto* cancel = appButton(ButtonVariant::text,
        options.cancelLabel.isEmpty() ? tr(QStringLiteral("common.cancel"), QStringLiteral("取消")) : options.cancelLabel,
        QStringLiteral("lan_text_prompt_cancel"));
    frame.actions.append(cancel);
    QPushButton* clear = nullptr;
    if (options.clearLabel) {
        clear = appButton(ButtonVariant::danger, *options.clearLabel, QStringLiteral("lan_text_prompt_clear"));
        frame.actions.append(clear);
    }
    auto* confirm = appButton(ButtonVariant::filled,
        options.confirmLabel.isEmpty() ? tr(QStringLiteral("common.confirm"), QStringLiteral("确定")) : options.confirmLabel,
        QStringLiteral("lan_text_prompt_confirm"));
    frame.actions.append(confirm);

    QPointer<ResponsiveDialog> dialog = new ResponsiveDialog(parent, frame);
    dialog->setObjectName(QStringLiteral("lan_text_prompt"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto result = std::make_shared<std::optional<QString>>();
    const bool trim = options.trim;
    auto submit = [dialog, field, result, trim] {
        *result = trim ? field->text().trimmed() : field->text();
        dialog->finishWith(true);
    };
    QObject::connect(confirm, &QPushButton::clicked, dialog, submit);
    QObject::connect(field, &QLineEdit::returnPressed, dialog, submit);
    QObject::connect(cancel, &QPushButton::clicked, dialog, [dialog] { dialog->finishWith(false); });
    if (clear)
        QObject::connect(clear, &QPushButton::clicked, dialog, [dialog, result] {
            *result = QString();
            dialog->finishWith(true);
        });
    dialog->open();
    QTimer::singleShot(0, field, [field] { field->setFocus(); });
    const std::optional<bool> answer = co_await AppDialog::answerOf(dialog);
    if (answer != true)
        co_return std::nullopt;
    co_return *result;
}

} // namespace tolvane
