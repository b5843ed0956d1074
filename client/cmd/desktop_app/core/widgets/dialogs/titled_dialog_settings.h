#pragma once

// The settings most dialogs open with: a title that is also what assistive technology reads, the
// content and the action buttons, and the two switches that differ between them.
//
//   parts.frame = titledDialogSettings(title, content, {parts.cancel, parts.ok}, {.scrollable = true});

#include "core/widgets/dialogs/responsive_dialog.h"

namespace tolvane {

struct TitledDialogOptions {
    bool scrollable = false;
    bool barrierDismissible = false;
};

ResponsiveDialogSettings titledDialogSettings(const QString& title, QWidget* content, QList<QWidget*> actions,
    TitledDialogOptions options = {});

} // namespace tolvane
