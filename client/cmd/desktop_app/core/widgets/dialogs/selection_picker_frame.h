#pragma once

// The frame of a dialog that picks several entries: its selection title row above the content and
// a "取消" text button and a filled confirm button below, keyed `<keyPrefix>_cancel` and
// `<keyPrefix>_confirm`. None of the four buttons is an auto-default, so Enter on a row's check box
// does not answer the dialog. The dialog closes when its barrier is clicked.
//
//   const SelectionTitleRow heading = selectionTitleRow(glyph, size, title, QStringLiteral("llm_kb_picker"));
//   auto* content = new QWidget;
//   const SelectionPickerFrame picker = selectionPickerFrame(heading, content, title, confirmText,
//       QStringLiteral("llm_kb_picker"));

#include "core/widgets/dialogs/dialog_parts.h"
#include "core/widgets/dialogs/responsive_dialog.h"

#include <QString>
#include <QStringList>

class QPushButton;
class QWidget;

namespace tolvane {

struct SelectionPickerFrame {
    ResponsiveDialogSettings frame;
    QPushButton* selectAll = nullptr;
    QPushButton* clearAll = nullptr;
    QPushButton* cancel = nullptr;
    QPushButton* confirm = nullptr;
};

SelectionPickerFrame selectionPickerFrame(const SelectionTitleRow& heading, QWidget* content, const QString& semanticLabel,
    const QString& confirmText, const QString& keyPrefix);

// Adds the id to the chosen ones (once) when ticked, takes it out when unticked; the order of
// choosing is kept.
void setIdChosen(QStringList& chosen, const QString& id, bool on);

} // namespace tolvane
