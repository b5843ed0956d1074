#pragma once

// The frame of a network settings dialog whose title line leads with a glyph: the content scrolls,
// the title is also what assistive technology reads, and a click on the barrier dismisses it.
//
//   ResponsiveDialogSettings frame = glyphTitledDialogSettings(glyphLabel(QStringLiteral("lock"), 22, primary),
//       title, 8, content, {cancel, submit});

#include "core/widgets/dialogs/responsive_dialog.h"

#include <QList>
#include <QString>

class QWidget;

namespace tolvane {

// `glyphGap` is the space between the glyph and the title (kStyleSpacing: the style's own).
ResponsiveDialogSettings glyphTitledDialogSettings(QWidget* glyph, const QString& title, int glyphGap, QWidget* content,
    QList<QWidget*> actions);

} // namespace tolvane
