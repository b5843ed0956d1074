/*
 * Assembles the settings and buttons of a multiple-choice dialog, and keeps the list of chosen ids
 * as rows are ticked. Nothing is shown or connected here: the caller builds the dialog from the
 * frame and wires the four returned buttons.
 */
#include "core/widgets/dialogs/selection_picker_frame.h"

#include "core/i18n/tr.h"
#include "core/widgets/input/app_buttons.h"

#include <QPushButton>

namespace tolvane {

SelectionPickerFrame selectionPickerFrame(const SelectionTitleRow& heading, QWidget* content, const QString& semanticLabel,
    const QString& confirmText, const QString& keyPrefix)
{
    auto* cancel = appButton(ButtonVariant::text, tolvane::tr(QStringLiteral("common.cancel"), QStringLiteral("取消")),
        keyPrefix + QStringLiteral("_cancel"));
    auto* confirm = appButton(ButtonVariant::filled, confirmText, keyPrefix + QStringLiteral("_confirm"));
    for (QPushButton* button : {heading.selectAll, heading.clearAll, cancel, confirm})
        button->setAutoDefault(false);

    SelectionPickerFrame picker;
    picker.frame.title = heading.row;
    picker.frame.content = content;
    picker.frame.actions = {cancel, confirm};
    picker.frame.semanticLabel = semanticLabel;
    picker.frame.barrierDismissible = true;
    picker.selectAll = heading.selectAll;
    picker.clearAll = heading.clearAll;
    picker.cancel = cancel;
    picker.confirm = confirm;
    return picker;
}

void setIdChosen(QStringList& chosen, const QString& id, bool on)
{
    // With a, b chosen, ticking a again changes nothing; unticking it and ticking it once more
    // gives b, a, since a new id goes last.
    if (on && !chosen.contains(id))
        chosen.append(id);
    if (!on)
        chosen.removeAll(id);
}

} // namespace tolvane
