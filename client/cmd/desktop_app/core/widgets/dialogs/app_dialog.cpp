/*
 * Opens the app's standard dialogs: confirmation, dangerous confirmation, confirmation by typed
 * name, and plain notice. The open functions build a dialog, wire its buttons to an answer, show
 * it and return it at once; the coroutine versions call them and then wait for that answer.
 * Confirm gives true and cancel gives false, while a notice closes with no value. The dialogs
 * delete themselves on closing, so a returned pointer must not be used after that.
 */
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/dialogs/app_dialog.h"

#include "core/i18n/tr_literal.h"
#include "core/theme/theme_style_sheet.h"
#include "core/widgets/dialogs/dialog_answer.h"
#include "core/widgets/dialogs/dialog_metrics.h"
#include "core/widgets/dialogs/dialog_parts.h"
#include "core/widgets/dialogs/named_danger_dialog.h"
#include "core/widgets/theme/theme_context.h"

#include <QLineEdit>
#include <QPushButton>

namespace tolvane {

namespace {

// A label the caller left empty is the table's common one, in the language in force.
QString orDefault(const QString& value, const char* key, const char* fallback)
{
    return value.isEmpty() ? t(key, fallback) : value;
}

QString orCancel(const QString& value)
{
    return orDefault(value, "common.cancel", "取消");
}

QString orDelete(const QString& value)
{
    return orDefault(value, "common.delete", "删除");
}

QPushButton* button(const QString& label, ButtonVariant variant, const QString& key)
{
    return appButton(variant, label, key);
}

double windowHeightOf(QWidget* parent)
{
    return windowSizeOf(parent).height();
}

// The initial keyboard focus of a shown dialog. Set on the control alone: a dialog that proxied its
// focus to it would count as focused too, and a screen reader then names the dialog, not the
// control, whenever the control takes the focus.
void focusWhenShown(QWidget* target)
{
    target->setFocus(Qt::OtherFocusReason);
}

// The frame every AppDialog dialog shares: title line, message body, radius 16.
ResponsiveDialog* openMessageDialog(QWidget* parent, const QString& title, const QString& message,
                                    QList<QWidget*> actions, bool barrierDismissible)
{
    ResponsiveDialogSettings settings;
    settings.title = new DialogTitle(title);
    settings.content = new DialogMessage(message, windowHeightOf(parent));
    settings.actions = std::move(actions);
    settings.shapeRadius = DialogMetrics::appDialogRadius;
    settings.barrierDismissible = barrierDismissible;
    settings.semanticLabel = title;
    auto* dialog = new ResponsiveDialog(parent, settings);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    return dialog;
}

// Shared by the ordinary and the dangerous confirmation, which differ here in the style of the
// confirm button, the labels and keys, and whether the barrier closes them.
ResponsiveDialog* openConfirmLike(QWidget* parent, const QString& title, const QString& message,
                                  const QString& confirmLabel, const QString& cancelLabel,
                                  const QString& confirmKey, const QString& cancelKey,
                                  bool barrierDismissible, bool danger)
{
    auto* cancel = button(cancelLabel, ButtonVariant::text, cancelKey);
    auto* confirm = button(confirmLabel, danger ? ButtonVariant::danger : ButtonVariant::filled, confirmKey);
    auto* dialog = openMessageDialog(parent, title, message, {cancel, confirm}, barrierDismissible);
    // Cancel gives up auto-default so that focusing it does not make it the default button in
    // place of confirm.
    cancel->setAutoDefault(false);
    confirm->setDefault(true);
    // Cancel answers false rather than an empty optional, so a caller that wants consent should
    // compare the answer with true instead of testing whether there is one. The dialog is also the
    // context object, so the connection ends with it.
    QObject::connect(cancel, &QPushButton::clicked, dialog, [dialog] { dialog->finishWith(false); });
    QObject::connect(confirm, &QPushButton::clicked, dialog, [dialog] { dialog->finishWith(true); });
    dialog->show();
    // Confirm is both the default button and the focused one, so Enter confirms as soon as the
    // dialog is up.
    focusWhenShown(confirm);
    return dialog;
}

}  // namespace

ResponsiveDialog* AppDialog::openConfirm(QWidget* parent, const QString& title,
                                         const QString& message, const QString& confirmLabel,
                                         const ConfirmOptions& options)
{
    // The closing false selects the filled confirm button instead of the danger style.
    return openConfirmLike(parent, title, message, confirmLabel,
                           orCancel(options.cancelLabel), options.confirmKey,
                           options.cancelKey, options.barrierDismissible, false);
}

ResponsiveDialog* AppDialog::openConfirmDanger(QWidget* parent, const QString& title,
                                               const QString& message,
                                               const DangerOptions& options)
{
    // The cancel button gets an empty object name here, as no key is passed for it. The last two
    // arguments turn barrier dismissal off and the danger style on, so this form does not leave
    // dismissal to the caller's options.
    return openConfirmLike(parent, title, message, orDelete(options.confirmLabel),
                           orCancel(options.cancelLabel), options.confirmKey, QString(),
                           false, true);
}

ResponsiveDialog* AppDialog::openConfirmNamedDanger(QWidget* parent, const QString& title,
                                                    const QString& message, const QString& name,
                                                    const QString& inputLabel,
                                                    const QString& inputKey,
                                                    const NamedDangerOptions& options)
{
    // This form has a dialog class of its own because it holds an input as well as buttons. Empty
    // labels are filled in before the settings reach it.
    auto* dialog = new NamedDangerDialog(
        parent, NamedDangerDialog::Settings{title, message, name, inputLabel,
                                            orDelete(options.confirmLabel),
                                            orCancel(options.cancelLabel), inputKey,
                                            options.confirmKey, options.cancelKey});
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
    // The focus goes to the input, not to a button, so the user can type the name straight away.
    focusWhenShown(dialog->input());
    return dialog;
}

ResponsiveDialog* AppDialog::openInfo(QWidget* parent, const QString& title,
                                      const QString& message, const QString& closeLabel)
{
    auto* close = button(orDefault(closeLabel, "common.ok", "确定"), ButtonVariant::filled, QString());
    // The barrier closes a notice (the platform default).
    auto* dialog = openMessageDialog(parent, title, message, {close}, true);
    close->setDefault(true);
    // A notice asks nothing, so its button closes it with an empty answer instead of true or
    // false.
    QObject::connect(close, &QPushButton::clicked, dialog,
                     [dialog] { dialog->finishWith(std::nullopt); });
    dialog->show();
    focusWhenShown(close);
    return dialog;
}

// Works for any ResponsiveDialog, including ones opened elsewhere. The pointer is used as the call
// starts, so the dialog has to exist at that moment.
QCoro::Task<std::optional<bool>> AppDialog::answerOf(ResponsiveDialog* dialog)
{
    // A named awaiter: GCC 12 mishandles temporaries inside a co_await.
    DialogAnswer answering(dialog);
    const std::optional<bool> answer = co_await answering;
    co_return answer;
}

// QCoro tasks start running when called, so the dialog is already open when the call returns, even
// before the task is awaited. The texts and options are taken by value because a coroutine keeps
// its parameters in its own frame, where references to a caller's temporaries could dangle.
QCoro::Task<std::optional<bool>> AppDialog::confirm(QWidget* parent, QString title,
                                                    QString message, QString confirmLabel,
                                                    ConfirmOptions options)
{
    ResponsiveDialog* dialog = openConfirm(parent, title, message, confirmLabel, options);
    const std::optional<bool> answer = co_await answerOf(dialog);
    // Just the answer is returned; the dialog may already be deleted at this point, so nothing is
    // read from it after the wait.
    co_return answer;
}

QCoro::Task<std::optional<bool>> AppDialog::confirmDanger(QWidget* parent, QString title,
                                                          QString message, DangerOptions options)
{
    ResponsiveDialog* dialog = openConfirmDanger(parent, title, message, options);
    // An empty optional is passed on as it is, so callers can still tell it from an explicit
    // cancel.
    const std::optional<bool> answer = co_await answerOf(dialog);
    co_return answer;
}

QCoro::Task<std::optional<bool>> AppDialog::confirmNamedDanger(QWidget* parent, QString title,
                                                               QString message, QString name,
                                                               QString inputLabel,
                                                               QString inputKey,
                                                               NamedDangerOptions options)
{
    // The typed name is handled inside the dialog; this coroutine learns no more than the final
    // answer.
    ResponsiveDialog* dialog =
        openConfirmNamedDanger(parent, title, message, name, inputLabel, inputKey, options);
    const std::optional<bool> answer = co_await answerOf(dialog);
    co_return answer;
}

QCoro::Task<> AppDialog::info(QWidget* parent, QString title, QString message, QString closeLabel)
{
    // The answer is dropped, so the task tells its caller that the notice was closed but not how.
    co_await answerOf(openInfo(parent, title, message, closeLabel));
}

}  // namespace tolvane
