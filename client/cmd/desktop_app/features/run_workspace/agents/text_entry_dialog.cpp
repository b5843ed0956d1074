/*
 * Asks for one text in a dialog and hands the answer back through a coroutine. The widgets are
 * built first, because the base dialog takes them in its settings; the constructor then wires the
 * buttons. A submit stores result_ and finishes with true, and ask() copies that result out when
 * the answer arrives, since the dialog is deleted on closing.
 */
#include "features/run_workspace/agents/text_entry_dialog.h"

#include "core/i18n/tr.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/dialogs/app_dialog.h"
#include "core/widgets/dialogs/dialog_parts.h"
#include "core/widgets/dialogs/titled_dialog_settings.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

namespace tolvane {

// Static because it runs before the base class is constructed, when no member may be used yet.
TextEntryDialog::Frame TextEntryDialog::buildFrame(const TextEntryDialogSettings& settings)
{
    Frame built;
    built.field = new LimitedTextArea(settings.field);
    built.cancel = appButton(ButtonVariant::text, tolvane::tr(QStringLiteral("common.cancel"), QStringLiteral("取消")),
        settings.dialogKey + QStringLiteral("_cancel"));
    built.submit = appButton(ButtonVariant::filled, settings.submitLabel, settings.submitKey);
    built.settings = titledDialogSettings(settings.title, built.field, {built.cancel, built.submit},
        {.barrierDismissible = settings.barrierDismissible});
    return built;
}

// The settings are copied, not moved, into the delegated call: buildFrame() reads them in the same
// argument list, whose evaluation order is not fixed.
TextEntryDialog::TextEntryDialog(QWidget* parent, TextEntryDialogSettings settings)
    : TextEntryDialog(parent, settings, buildFrame(settings))
{
}

TextEntryDialog::TextEntryDialog(QWidget* parent, TextEntryDialogSettings settings, Frame frame)
    : ResponsiveDialog(parent, frame.settings)
    , accept_(std::move(settings.accept))
    , field_(frame.field)
    , submit_(frame.submit)
{
    setObjectName(settings.dialogKey);
    field_->setText(settings.initialText);
    // Without this, Enter could press one of the buttons through Qt's auto-default handling.
    frame.cancel->setAutoDefault(false);
    submit_->setAutoDefault(false);
    connect(frame.cancel, &QPushButton::clicked, this, [this] { finishWith(false); });
    connect(submit_, &QPushButton::clicked, this, [this] { submit(); });
}

void TextEntryDialog::showEvent(QShowEvent* event)
{
    ResponsiveDialog::showEvent(event);
    field_->edit()->setFocus(Qt::OtherFocusReason);
}

void TextEntryDialog::submit()
{
    // With no accept function the text itself is the result, even when empty; an empty text is
    // still a result, unlike none.
    std::optional<QString> accepted = accept_ ? accept_(field_->text()) : std::optional<QString>(field_->text());
    if (!accepted)
        return;
    // Stored before finishing, because the handler in ask() reads result() when the answer is
    // announced.
    result_ = std::move(accepted);
    finishWith(true);
}

QCoro::Task<std::optional<QString>> TextEntryDialog::ask(QWidget* parent, TextEntryDialogSettings settings)
{
    QPointer<TextEntryDialog> dialog = new TextEntryDialog(parent, std::move(settings));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Read before the dialog deletes itself on closing.
    auto result = std::make_shared<std::optional<QString>>();
    // Any answer but true leaves the shared result empty, so cancelling and dismissing look the
    // same to the caller.
    QObject::connect(dialog, &ResponsiveDialog::answered, dialog, [dialog, result](std::optional<bool> answer) {
        if (answer == true && dialog)
            *result = dialog->result();
    });
    dialog->ResponsiveDialog::show();
    QCoro::Task<std::optional<bool>> answered = AppDialog::answerOf(dialog);
    co_await answered;
    co_return *result;
}

} // namespace tolvane
