/*
 * Goes through the buttons under a root that are visible on screen, lists those whose accessible
 * name is missing or blank, and counts those sitting directly in a line edit.
 */
#include "testing/themed_placement/spoken_names.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QLineEdit>

namespace tolvane::test {

ShownButtons shownButtons(const QWidget* root)
{
    ShownButtons found;
    for (QAbstractButton* button : root->findChildren<QAbstractButton*>()) {
        // isVisible needs every ancestor shown as well, so a root whose window was never shown
        // gives an empty result.
        if (!button->isVisible()) {
            continue;
        }
        QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(button);
        if (!spoken || spoken->text(QAccessible::Name).trimmed().isEmpty()) {
            // Gives, for instance, "QToolButton 32x32 in toolbar". The parent is never null, as
            // each button found lies under the root.
            found.unnamed.append(QStringLiteral("%1 %2x%3 in %4")
                                     .arg(QString::fromLatin1(button->metaObject()->className()))
                                     .arg(button->width())
                                     .arg(button->height())
                                     .arg(button->parentWidget()->objectName()));
        }
        found.lineEditIcons += qobject_cast<QLineEdit*>(button->parentWidget()) != nullptr;
    }
    return found;
}

}  // namespace tolvane::test
