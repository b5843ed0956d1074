/*
 * Builds a one-field dialog and suspends the calling coroutine until it is answered. The column of
 * widgets is put together first from whichever options are set, then framed with its buttons, then
 * wired so that the confirm button and the Return key share one submit path. The answer travels in
 * two parts: the dialog's bool says whether there is one, and a shared optional holds the text.
 * The coroutine reads the text only after the wait ends with true.
 */
#include "features/lan_share/presentation/common/lan_text_prompt.h"

#include "core/i18n/tr.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/dialogs/app_dialog.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/input/input_look.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/cards/tinted_box.h"
#include "core/widgets/dialogs/titled_dialog_settings.h"
#include "core/theme/status_visual_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QAction>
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
    auto* column = columnLayout(content, {0, 0, 0, 0}, 4);
    for (const QString& line : options.lines)
        column->addWidget(themedLabel(line, sizeLook(12, QFont::Normal, onSurfaceVariant())));
    if (!options.lines.isEmpty())
        column->addSpacing(12);
    if (!options.notice.isEmpty()) {
        auto* box = new TintedBox([](const ThemeData& t) {
            const StatusVisualTheme& s = statusVisualOf(t);
            return TintedBox::Look{s.warningSurface, {s.warningBorder, 1}, 8};
        });
        auto* row = rowLayout(box, {12, 10, 12, 10}, 8);
        const ColorFn warningText = [](const ThemeData& t) { return statusVisualOf(t).warningText; };
        row->addWidget(glyphLabel(QStringLiteral("info"), 18, warningText), 0, Qt::AlignTop);
        QLabel* text = themedLabel(options.notice, sizeLook(12, QFont::Normal, warningText));
        text->setWordWrap(true);
        row->addWidget(text, 1);
        column->addWidget(box);
        column->addSpacing(8);
    }
    if (!options.label.isEmpty())
        column->addWidget(themedLabel(options.label, sizeLook(12, QFont::Medium, onSurfaceVariant())));
    auto* field = new QLineEdit(options.initial);
    field->setObjectName(options.fieldKey);
    field->setPlaceholderText(options.hint);
    // A field without a label takes the dialog's title as its accessible name, so that it isn't
    // left unnamed for a screen reader.
    field->setAccessibleName(options.label.isEmpty() ? options.title : options.label);
    if (options.password)
        field->setEchoMode(QLineEdit::Password);
    // Zero, the default, leaves QLineEdit's own limit in place; passing it on would make the field
    // accept no text at all.
    if (options.maxLength > 0)
        field->setMaxLength(options.maxLength);
    applyInputLook(field);
    if (!options.glyph.isEmpty()) {
        QAction* mark = field->addAction(QIcon(), QLineEdit::LeadingPosition);
        themedGlyphIcon(field, mark, options.glyph, 20, onSurfaceVariant(), [mark](const QIcon& icon) { mark->setIcon(icon); });
    }
    // Only a hint to input methods such as on-screen keyboards: other characters can still be
    // typed or pasted, so a caller that needs digits checks them in validate.
    if (options.numeric)
        field->setInputMethodHints(Qt::ImhDigitsOnly);
    column->addWidget(field);
    QLabel* error = themedLabel(QString(), sizeLook(12, QFont::Normal, [](const ThemeData& t) { return t.colorScheme.error; }),
        options.fieldKey + QStringLiteral("_error"));
    error->setVisible(false);
    column->addWidget(error);
    if (!options.helper.isEmpty())
        column->addWidget(themedLabel(options.helper, sizeLook(12, QFont::Normal, onSurfaceVariant())));

    ResponsiveDialogSettings frame = titledDialogSettings(options.title, content, {}, {.barrierDismissible = true});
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

    // The dialog deletes itself on close, so it is held by a guarded pointer that turns null
    // instead of dangling.
    QPointer<ResponsiveDialog> dialog = new ResponsiveDialog(parent, frame);
    dialog->setObjectName(QStringLiteral("lan_text_prompt"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Shared by the button handlers and this coroutine, whose own reference keeps the text alive
    // after the dialog and its connections are gone.
    auto result = std::make_shared<std::optional<QString>>();
    const bool trim = options.trim;
    const bool requireText = options.requireText;
    auto validate = options.validate;
    auto submit = [dialog, field, error, result, trim, requireText, validate] {
        const QString text = trim ? field->text().trimmed() : field->text();
        // Blankness is tested on the trimmed text even with trim off: three spaces are refused,
        // while " a " passes and keeps its spaces.
        if (requireText && text.trimmed().isEmpty())
            return;
        if (validate) {
            // The check sees the text exactly as it would be returned. A refusal leaves the result
            // unset and the dialog open.
            if (std::optional<QString> refusal = validate(text)) {
                error->setText(*refusal);
                error->setVisible(true);
                return;
            }
        }
        *result = text;
        // The text is stored before the dialog finishes, since the waiting coroutine reads it once
        // the answer arrives.
        dialog->finishWith(true);
    };
    // textEdited fires for the user's edits and not for setText, so a refusal stays visible until
    // the user changes the field.
    QObject::connect(field, &QLineEdit::textEdited, error, [error] { error->setVisible(false); });
    QObject::connect(confirm, &QPushButton::clicked, dialog, submit);
    QObject::connect(field, &QLineEdit::returnPressed, dialog, submit);
    QObject::connect(cancel, &QPushButton::clicked, dialog, [dialog] { dialog->finishWith(false); });
    // Clearing answers a present but empty text, which the caller can tell from the nullopt of a
    // cancel. It skips both requireText and validate.
    if (clear)
        QObject::connect(clear, &QPushButton::clicked, dialog, [dialog, result] {
            *result = QString();
            dialog->finishWith(true);
        });
    dialog->open();
    // Focus is asked for from the event loop, once open() has returned. With the field as context,
    // the call is dropped if the field is destroyed first.
    QTimer::singleShot(0, field, [field] { field->setFocus(); });
    const std::optional<bool> answer = co_await AppDialog::answerOf(dialog);
    // Compared with true, so that false and an empty optional both count as no answer.
    if (answer != true)
        co_return std::nullopt;
    co_return *result;
}

} // namespace tolvane
