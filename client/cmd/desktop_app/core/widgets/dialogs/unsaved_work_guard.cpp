/*
 * Asks what to do with a page's unsaved changes when it is about to be left, and turns the answer
 * into a yes or no for the leave guard. The guard starts a coroutine that opens the dialog, waits
 * for the answer and, if saving was chosen, runs the save and passes on its result. Cancel yields
 * none, discard false and save true.
 */
#include "core/widgets/dialogs/unsaved_work_guard.h"

#include "core/i18n/tr.h"
#include "core/router/leave_guard.h"
#include "core/widgets/dialogs/dialog_answer.h"
#include "core/widgets/dialogs/dialog_parts.h"
#include "core/widgets/input/app_buttons.h"

#include <QPointer>
#include <QPushButton>

namespace tolvane {

QCoro::Task<std::optional<bool>> askAboutUnsavedWork(QWidget* page, bool canSave)
{
    auto* cancel = appButton(ButtonVariant::text, tolvane::tr(QStringLiteral("common.cancel"), QStringLiteral("取消")),
                             QStringLiteral("unsaved_work_cancel"));
    auto* discard = appButton(ButtonVariant::text,
                              tolvane::tr(QStringLiteral("common.discard_changes"), QStringLiteral("放弃更改")),
                              QStringLiteral("unsaved_work_discard"));
    QList<QWidget*> actions{cancel, discard};
    // Stays null when the page cannot save; the dialog then has two buttons, and cancel takes the
    // starting focus instead.
    QPushButton* save = nullptr;
    if (canSave) {
        save = appButton(ButtonVariant::filled, tolvane::tr(QStringLiteral("common.save"), QStringLiteral("保存")),
                         QStringLiteral("unsaved_work_save"));
        actions.append(save);
    }
    const QString title = tolvane::tr(QStringLiteral("common.unsaved_changes"), QStringLiteral("未保存的更改"));
    ResponsiveDialogSettings settings;
    settings.title = new DialogTitle(title);
    settings.content = new DialogMessage(
        tolvane::tr(QStringLiteral("common.unsaved_changes_prompt"), QStringLiteral("本页有未保存的更改，要放弃这些更改吗？")),
        page->window()->height());
    settings.actions = actions;
    settings.semanticLabel = title;
    // Escape therefore gives the same empty answer as a click on cancel. barrierDismissible stays
    // false, so a click outside does not close the question.
    settings.escapeButton = cancel;
    auto* dialog = new ResponsiveDialog(page, settings);
    dialog->setObjectName(QStringLiteral("unsaved_work_dialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The dialog lies over the window, not the page: it goes with the page it asks for.
    QObject::connect(page, &QObject::destroyed, dialog, &QObject::deleteLater);
    QObject::connect(cancel, &QPushButton::clicked, dialog, [dialog] { dialog->finishWith(std::nullopt); });
    QObject::connect(discard, &QPushButton::clicked, dialog, [dialog] { dialog->finishWith(false); });
    if (save) {
        QObject::connect(save, &QPushButton::clicked, dialog, [dialog] { dialog->finishWith(true); });
    }
    (save ? save : cancel)->setFocus(Qt::OtherFocusReason);
    dialog->open();
    DialogAnswer answering(dialog);
    const std::optional<bool> answer = co_await answering;
    co_return answer;
}

namespace {

// A coroutine of its own, holding copies: the guard (and its function) go with the page, which may
// go while the question is open or the save runs.
QCoro::Task<bool> askThenSettle(QPointer<QWidget> page, SaveWork save)
{
    if (!page) {
        co_return true;
    }
    // An empty save function means no save button, so the answer cannot be true and the empty
    // function is never called below.
    QCoro::Task<std::optional<bool>> asking = askAboutUnsavedWork(page, bool(save));
    const std::optional<bool> answer = co_await std::move(asking);
    // The page may have been destroyed during the wait, so it is checked again; a vanished page
    // counts as not agreed, whatever the answer.
    if (!page || !answer) {
        co_return false;
    }
    if (!*answer) {
        co_return true;
    }
    // Reached only when the answer is true. A save that reports false makes the whole result
    // false, just as cancelling does.
    QCoro::Task<bool> saving = save();
    const bool saved = co_await std::move(saving);
    co_return saved;
}

}  // namespace

LeaveGuard* guardUnsavedWork(QWidget* page, std::function<bool()> changed, SaveWork save)
{
    // The lambda holds a QPointer, which turns null once the page is destroyed, so askThenSettle
    // can test it.
    QPointer<QWidget> guarded(page);
    return new LeaveGuard(page, std::move(changed), [guarded, save] { return askThenSettle(guarded, save); });
}

}  // namespace tolvane
