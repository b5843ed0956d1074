/*
 * Puts glyph and title into one row and returns it with the content and actions as dialog
 * settings; nothing is opened here.
 */
#include "features/lan_share/presentation/common/glyph_titled_dialog.h"

#include "core/widgets/layout/box_layout.h"
#include "core/widgets/dialogs/dialog_parts.h"

#include <QHBoxLayout>

namespace tolvane {

ResponsiveDialogSettings glyphTitledDialogSettings(QWidget* glyph, const QString& title, int glyphGap, QWidget* content,
    QList<QWidget*> actions)
{
    auto* titleRow = new QWidget;
    auto* titleLine = rowLayout(titleRow, {0, 0, 0, 0}, glyphGap);
    titleLine->addWidget(glyph);
    titleLine->addWidget(new DialogTitle(title), 1);

    ResponsiveDialogSettings frame;
    frame.title = titleRow;
    frame.content = content;
    frame.scrollable = true;
    // The title above is a widget, so its plain text is passed separately for assistive
    // technology.
    frame.semanticLabel = title;
    frame.barrierDismissible = true;
    frame.actions = std::move(actions);
    return frame;
}

} // namespace tolvane
