/*
 * Fills dialog settings from a title, a content widget and actions, using the title text both as
 * heading and as semantic label.
 */
#include "core/widgets/dialogs/titled_dialog_settings.h"

#include "core/widgets/dialogs/dialog_parts.h"

namespace tolvane {

ResponsiveDialogSettings titledDialogSettings(const QString& title, QWidget* content, QList<QWidget*> actions,
    TitledDialogOptions options)
{
    // Fields not set below keep their defaults, so without an escapeButton Escape closes with no
    // answer.
    ResponsiveDialogSettings settings;
    settings.title = new DialogTitle(title);
    settings.content = content;
    settings.actions = std::move(actions);
    settings.semanticLabel = title;
    settings.scrollable = options.scrollable;
    settings.barrierDismissible = options.barrierDismissible;
    return settings;
}

} // namespace tolvane
