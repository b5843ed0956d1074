/*
 * Puts the category form into a dialog and links its buttons to the form state. Confirm starts an
 * asynchronous submit, the form reports the busy state back through its signal, and the dialog
 * finishes with true only if the submit succeeded.
 */
#include "features/classifier_manager/presentation/widgets/category_form_dialog.h"

#include "features/classifier_manager/presentation/widgets/category_form_content.h"
#include "features/classifier_manager/presentation/widgets/classifier_texts.h"
#include "features/classifier_manager/state/classifier_providers.h"

#include "core/async/guarded_launch.h"
#include "core/i18n/tr_literal.h"
#include "core/layout/app_layout_constraints.h"
#include "core/state/provider_container.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/feedback/button_busy_icon.h"
#include "core/widgets/dialogs/dialog_parts.h"
#include "core/widgets/dialogs/responsive_dialog.h"
#include "core/widgets/theme/theme_context.h"

#include <QPointer>
#include <QPushButton>

namespace tolvane {

// The form state must be prepared for the same entry before this call, since the form only builds
// its fields from the entry. The scope is kept by reference and must outlive the dialog and a
// running submit.
ResponsiveDialog* openCategoryFormDialog(QWidget* parent, ProviderContainer& scope, std::optional<CategoryEntry> entry,
    std::optional<int> editIndex)
{
    auto* content = new CategoryFormContent(scope, entry);
    content->setObjectName(QStringLiteral("classifier_form"));
    auto* cancel = appButton(ButtonVariant::text, t("common.cancel", "取消"),
        QStringLiteral("classifier_form_cancel"));
    auto* confirm = appButton(ButtonVariant::filled, t("common.confirm", "确定"),
        QStringLiteral("classifier_form_confirm"));

    // A long form scrolls; the actions keep their full height.
    for (QPushButton* action : {cancel, confirm})
        action->setMinimumHeight(action->sizeHint().height());

    ResponsiveDialogSettings settings;
    settings.title = new DialogTitle(entry ? t("classifier.form.editTitle", "编辑分类")
                                           : t("classifier.form.addTitle", "添加分类"));
    settings.content = content;
    settings.scrollable = true;
    settings.actions = {cancel, confirm};
    // A click outside does not close the form, so typed text is not lost by a stray click.
    settings.barrierDismissible = false;
    auto* dialog = new ResponsiveDialog(parent, settings);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setObjectName(QStringLiteral("classifier_form_dialog"));

    auto* busy = new ButtonBusyIcon(confirm, QStringLiteral("check"));
    // Both buttons are off while a submit runs, so it can't be started twice or cancelled halfway
    // through from here.
    QObject::connect(content, &CategoryFormContent::submittingChanged, dialog, [cancel, confirm, busy](bool submitting) {
        cancel->setEnabled(!submitting);
        confirm->setEnabled(!submitting);
        busy->setBusy(submitting);
    });
    QObject::connect(cancel, &QPushButton::clicked, dialog, [dialog] { dialog->finishWith(false); });
    QObject::connect(confirm, &QPushButton::clicked, dialog, [dialog, &scope, editIndex] {
        // The coroutine takes its values as parameters, which are copied into its frame. Captures
        // would live in this local closure, which is gone once the handler returns, while the
        // submit may still be waiting.
        auto run = [](QPointer<ResponsiveDialog> dialog, ProviderContainer& scope,
                       std::optional<int> editIndex) -> QCoro::Task<void> {
            const bool saved = co_await scope.read(categoryFormProvider).submit(editIndex);
            // The dialog deletes itself on close, so the guarded pointer may be null by the time
            // the submit ends. A failed submit leaves the dialog open.
            if (saved && dialog)
                dialog->finishWith(true);
        };
        launchGuarded(run(QPointer<ResponsiveDialog>(dialog), scope, editIndex));
    });
    dialog->open();
    return dialog;
}

} // namespace tolvane
