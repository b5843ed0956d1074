#pragma once

// The visible dialog of `key`, as a window of its own or inside one; none while it is closed.

#include <QApplication>
#include <QDialog>
#include <QString>
#include <QWidget>

namespace tolvane::test {

inline QDialog* openDialog(const QString& key)
{
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->objectName() == key && top->isVisible())
            return qobject_cast<QDialog*>(top);
        for (QDialog* dialog : top->findChildren<QDialog*>(key))
            if (dialog->isVisible())
                return dialog;
    }
    return nullptr;
}

} // namespace tolvane::test
